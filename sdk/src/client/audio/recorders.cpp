// Recorders: the service records into a file on the robot; no audio passes through here.
#include "client/audio/audio_client.hpp"
#include "client/audio/operation_body.hpp"

namespace corvane_sdk::client::audio {

using M = AudioServiceMethod;

Result<void> AudioClient::start_recorder(int64_t session_id) const {
  return call_result(M::StartRecorder, body::session(session_id));
}

Result<void> AudioClient::pause_recorder(int64_t session_id) const {
  return call_result(M::PauseRecorder, body::session(session_id));
}

Result<void> AudioClient::stop_recorder(int64_t session_id) const {
  return call_result(M::StopRecorder, body::session(session_id));
}

Result<void> AudioClient::destroy_recorder(int64_t session_id) const {
  return call_result(M::DestroyRecorder, body::session(session_id));
}

}  // namespace corvane_sdk::client::audio
