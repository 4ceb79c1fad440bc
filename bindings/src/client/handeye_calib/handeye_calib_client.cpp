/*
 * Fills the method table of the Python HandEyeCalibClient. Each entry binds a Python name to an
 * SDK client method through ClientMethods, naming the class its result is wrapped in and, for
 * start_calibration, its argument class.
 */
#include "bindings/src/client/handeye_calib/handeye_calib_client.hpp"

#include "bindings/src/client/handeye_calib/records.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::handeye_calib {
namespace {
using Sdk = corvane_sdk::client::handeye_calib::HandEyeCalibClient;
using M = ClientMethods<PyHandEyeCalibClient>;
}  // namespace

// Returns<> marks methods with no result class, and the trailing {} is the zeroed entry that ends
// a PyMethodDef table.
PyMethodDef PyHandEyeCalibClient::methods[] = {
    M::call<"start_calibration", &Sdk::start_calibration, Returns<>,
            Arg<"param", PyStartHandEyeCalibParameter>>(),
    M::call<"stop_calibration", &Sdk::stop_calibration, Returns<>>(),
    M::call<"get_status", &Sdk::get_status, Returns<PyHandEyeCalibStatus>>(),
    M::call<"get_result", &Sdk::get_result, Returns<PyHandEyeCalibResult>>(),
    M::call<"apply_result", &Sdk::apply_result, Returns<PyHandEyeCalibApplyResult>>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::handeye_calib
