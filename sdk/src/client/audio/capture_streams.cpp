// Capture streams: the service publishes the captured audio on a topic that it names in the init
// reply; the client only hands that name on and opens nothing on it.
#include "client/audio/audio_client.hpp"
#include "client/audio/operation_body.hpp"

namespace corvane_sdk::client::audio {

using M = AudioServiceMethod;

Result<void> AudioClient::start_capture_stream(int64_t session_id) const {
  return call_result(M::StartCaptureStream, body::session(session_id));
}

Result<void> AudioClient::pause_capture_stream(int64_t session_id) const {
  return call_result(M::PauseCaptureStream, body::session(session_id));
}

Result<void> AudioClient::stop_capture_stream(int64_t session_id) const {
  return call_result(M::StopCaptureStream, body::session(session_id));
}

Result<void> AudioClient::destroy_capture_stream(int64_t session_id) const {
  return call_result(M::DestroyCaptureStream, body::session(session_id));
}

}  // namespace corvane_sdk::client::audio
