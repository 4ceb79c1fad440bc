/*
 * Builds the method table of the Python AiClient: each entry binds one SDK AiClient member under a
 * Python name, with its return description and any named, converted argument.
 */
#include "bindings/src/client/ai/ai_client.hpp"

#include "bindings/src/client/ai/chat_params.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::ai {

namespace {
using Sdk = corvane_sdk::client::ai::AiClient;
using M = ClientMethods<PyAiClient>;
}  // namespace

// The empty entry closes the table, as the Python C API needs a zeroed sentinel.
PyMethodDef PyAiClient::methods[] = {
    M::call<"start_ai_chat", &Sdk::start_ai_chat, Returns<>,
            Arg<"param", PyStartAiChatParameter>>(),
    M::call<"stop_ai_chat", &Sdk::stop_ai_chat, Returns<>>(),
    M::call<"speak", &Sdk::speak, Returns<>, Arg<"param", PySpeakParameter>>(),
    M::call<"start_face_tracking", &Sdk::start_face_tracking, Returns<>>(),
    M::call<"stop_face_tracking", &Sdk::stop_face_tracking, Returns<>>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::ai
