// Capture streams: the service publishes the captured audio on a topic that it names in the init
// reply; the client only hands that name on and opens nothing on it.
#include <utility>

#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/client/audio/operation_body.hpp"
#include "sdk/src/client/audio/operation_replies.hpp"

namespace corvane_sdk::client::audio {

using M = AudioServiceMethod;

Result<InitCaptureStreamResponse> AudioClient::init_capture_stream(
    AudioCaptureStreamOptions options) const {
  return checked(call_service<InitCaptureStreamResponse>(M::InitCaptureStream, body::of(options)));
}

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

Result<AudioCaptureStreamInfo> AudioClient::get_capture_stream_info(int64_t session_id) const {
  using Response = op::get_capture_stream_info::Response;
  return checked(call_service<Response>(M::GetCaptureStreamInfo, body::session(session_id)),
                 [](Response& r) { return std::move(r.data); });
}

}  // namespace corvane_sdk::client::audio
