/*
 * Fills VexaCameraClient's method table with two SDK operations, and both go through the blocking
 * bridge with call.
 */
#include "bindings/src/client/vexa_camera/vexa_camera_client.hpp"

#include "bindings/src/client/vexa_camera/records.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::vexa_camera {
namespace {
using Sdk = corvane_sdk::client::vexa_camera::VexaCameraClient;
using M = ClientMethods<PyVexaCameraClient>;
}  // namespace

// change_mode converts its single mode argument through PyCameraSetMode and gives None; get_status
// takes no arguments, so it is METH_NOARGS, and wraps the reply in VexaCameraGetStatusResponse.
PyMethodDef PyVexaCameraClient::methods[] = {
    M::call<"change_mode", &Sdk::change_mode, Returns<>, Arg<"mode", PyCameraSetMode>>(),
    M::call<"get_status", &Sdk::get_status, Returns<PyVexaCameraGetStatusResponse>>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::vexa_camera
