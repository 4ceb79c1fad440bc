// Recorders: the service records into a file on the robot; no audio passes through here.
#include <utility>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/operation_body.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"

namespace corvane_sdk::client::audio {

using M = AudioServiceMethod;

// The options form the whole body; the reply's session_id is what the start, pause, stop, destroy
// and info calls below take.
Result<InitRecorderResponse> AudioClient::init_recorder(RecorderInitOptions options) const {
  return checked(call_service<InitRecorderResponse>(M::InitRecorder, body::of(options)));
}

// Each of these lifecycle calls sends only body::session(session_id) and yields nothing beyond
// success or failure.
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

Result<RecorderInfo> AudioClient::get_recorder_info(int64_t session_id) const {
  using Response = op::get_recorder_info::Response;
  return checked(call_service<Response>(M::GetRecorderInfo, body::session(session_id)),
                 [](const Response& r) {
                   // The state code and captured_bytes are copied out unchanged; the reply's
                   // ret_code and ret_msg are not carried into RecorderInfo.
                   return RecorderInfo{r.state, r.captured_bytes};
                 });
}

}  // namespace corvane_sdk::client::audio
