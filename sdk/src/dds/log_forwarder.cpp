#include "sdk/src/dds/log_forwarder.hpp"

#include <dds/dds.h>
#include <dds/ddsrt/log.h>

#include <mutex>

#include "sdk/src/log/subscriber.hpp"

namespace corvane_sdk::dds {
namespace {

enum class SinkState { DdsDefault, Silenced, Forwarding };

// Guards the sink state and the calls that change the DDS implementation's sinks, so that two
// threads setting up at once cannot leave the dropping sink over an installed forwarder.
std::mutex g_sink_mutex;
SinkState g_sink_state = SinkState::DdsDefault;

// Every category the DDS implementation knows, for building its log mask.
constexpr uint32_t kAllCategories =
    DDS_LC_ALL | DDS_LC_RADMIN | DDS_LC_TOPIC | DDS_LC_PLIST | DDS_LC_WHC | DDS_LC_RHC;

void forward(const dds_log_data_t* record) {
  if (record == nullptr || record->message == nullptr) return;
  const log::Level level = dds_category_level(record->priority);
  if (!log::enabled(level, kDdsLogTarget)) return;
  std::string_view text(record->message, record->size);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  log::event(level, kDdsLogTarget, text);
}

// The log sink receives the log categories and the trace sink receives those too, besides the
// tracing categories: each sink forwards only its own share, so no record is written twice.
void forward_log_record(void*, const dds_log_data_t* record) {
  if (record != nullptr && (record->priority & DDS_LOG_MASK) != 0) forward(record);
}

void forward_trace_record(void*, const dds_log_data_t* record) {
  if (record != nullptr && (record->priority & DDS_LOG_MASK) == 0) forward(record);
}

void drop_record(void*, const dds_log_data_t*) {}

}  // namespace

log::Level dds_category_level(uint32_t category) {
  if ((category & (DDS_LC_FATAL | DDS_LC_ERROR)) != 0) return log::Level::Error;
  if ((category & DDS_LC_WARNING) != 0) return log::Level::Warn;
  if ((category & (DDS_LC_INFO | DDS_LC_CONFIG)) != 0) return log::Level::Info;
  if ((category & (DDS_LC_DISCOVERY | DDS_LC_TOPIC)) != 0) return log::Level::Debug;
  return log::Level::Trace;
}

void install_dds_log_forwarder() {
  std::lock_guard lock(g_sink_mutex);
  if (g_sink_state == SinkState::Forwarding) return;
  if (!log::installed()) {
    if (g_sink_state == SinkState::Silenced) return;
    dds_set_log_mask(0);
    dds_set_log_sink(drop_record, nullptr);
    dds_set_trace_sink(drop_record, nullptr);
    g_sink_state = SinkState::Silenced;
    return;
  }
  uint32_t mask = 0;
  for (uint32_t bit = 1; bit != 0 && bit <= kAllCategories; bit <<= 1) {
    if ((kAllCategories & bit) != 0 && log::enabled(dds_category_level(bit), kDdsLogTarget)) {
      mask |= bit;
    }
  }
  dds_set_log_mask(mask);
  dds_set_log_sink(forward_log_record, nullptr);
  dds_set_trace_sink(forward_trace_record, nullptr);
  g_sink_state = SinkState::Forwarding;
}

}  // namespace corvane_sdk::dds
