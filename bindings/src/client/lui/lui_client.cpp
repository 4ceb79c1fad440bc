/*
 * Fills the Python LuiClient method and property tables. Most entries bind an SDK method directly.
 * start_tts and send_tts_text go through lambdas that take the Python record and pass on one of
 * its fields. The two audio recognitions take their request borrowed. The four properties read the
 * client id and the current session ids from the SDK client.
 */
#include "bindings/src/client/lui/lui_client.hpp"

#include "bindings/src/client/lui/speech_records.hpp"
#include "bindings/src/client/lui/tts_records.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::lui {

namespace {
using Sdk = corvane_sdk::client::ai::LuiClient;
using M = ClientMethods<PyLuiClient>;
namespace sdk = corvane_sdk::client::ai;
// A recognition request may carry megabytes of audio: the call reads it in place rather than
// copying it (the object cannot change, and the caller keeps it alive for the whole call).
using AudioRequest = py::Borrowed<PyLuiRecognizeAudioRequest>;
}  // namespace

// Each call converts the named arguments into their classes, calls the SDK function with the
// client as its first argument, and wraps the result in the Returns class. Returns<> marks calls
// with no result class.
PyMethodDef PyLuiClient::methods[] = {
    M::call<"start_asr", &Sdk::start_asr, Returns<>>(),
    M::call<"stop_asr", &Sdk::stop_asr, Returns<>>(),
    M::call<"start_tts",
            [](const Sdk& c, const LuiTtsConfig& config) { return c.start_tts(config.voice_type); },
            Returns<>, Arg<"config", PyLuiTtsConfig>>(),
    M::call<"stop_tts", &Sdk::stop_tts, Returns<>>(),
    M::call<"send_tts_text",
            [](const Sdk& c, const LuiTtsParameter& param) { return c.send_tts_text(param.text); },
            Returns<>, Arg<"param", PyLuiTtsParameter>>(),
    M::call<"synthesize_speech", &Sdk::synthesize_speech, Returns<PyLuiSynthesizeSpeechResponse>,
            Arg<"req", PyLuiSynthesizeSpeechRequest>>(),
    M::call<"recognize_audio_once", &Sdk::recognize_audio_once,
            Returns<PyLuiRecognizeAudioResponse>, Arg<"req", AudioRequest>>(),
    M::call<"start_audio_recognizer", &Sdk::start_audio_recognizer, Returns<>>(),
    M::call<"stop_audio_recognizer", &Sdk::stop_audio_recognizer, Returns<>>(),
    M::call<"recognize_audio_in_session", &Sdk::recognize_audio_in_session,
            Returns<PyLuiRecognizeAudioResponse>, Arg<"req", AudioRequest>>(),
    {},
};

// Read-only properties, each backed by the SDK getter of the same name. The {} entry ends the
// table.
PyGetSetDef PyLuiClient::getset[] = {
    M::property<"client_id", &Sdk::client_id>(),
    M::property<"current_asr_session_id", &Sdk::current_asr_session_id>(),
    M::property<"current_tts_session_id", &Sdk::current_tts_session_id>(),
    M::property<"current_audio_recognizer_session_id", &Sdk::current_audio_recognizer_session_id>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::lui
