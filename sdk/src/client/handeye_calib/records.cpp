/*
 * Only the reprojection error is touched: a zero is overwritten from the optional result object's
 * "rms_px" entry, read with as_f64 once is_number confirms it, or with +0.0.
 */
#include "sdk/src/client/handeye_calib/records.hpp"

namespace corvane_sdk::client::handeye_calib {

void fill_reprojection_error(HandEyeCalibResult& reply) {
  if (reply.reprojection_error_px != 0.0) return;
  double rms = 0.0;
  if (reply.result) {
    const json::JsonValue* found = reply.result->find("rms_px");
    if (found != nullptr && found->is_number()) rms = *found->as_f64();
  }
  reply.reprojection_error_px = rms;
}

}  // namespace corvane_sdk::client::handeye_calib
