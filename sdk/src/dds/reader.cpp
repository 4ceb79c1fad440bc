#include "sdk/src/dds/reader.hpp"

#include <dds/ddsi/ddsi_serdata.h>

#include "sdk/src/dds/raw_sample_type.hpp"
#include "sdk/src/log/log.hpp"

namespace corvane_sdk::dds {

std::expected<std::unique_ptr<DdsReader>, std::string> DdsReader::create(
    std::shared_ptr<const void> keep, dds_entity_t subscriber, Entity topic, const dds_qos_t* qos,
    std::string topic_name, std::string type_name) {
  std::unique_ptr<DdsReader> r(
      new DdsReader(std::move(keep), std::move(topic_name), std::move(type_name)));
  // The listener's argument is the reader object itself, which therefore must not move: it is
  // always heap-allocated and the listener is detached (by deleting the reader entity, which
  // waits for a running callback) before the object goes.
  dds_listener_t* listener = dds_create_listener(r.get());
  dds_lset_data_available(listener, &DdsReader::on_data_available);
  dds_entity_t rd = dds_create_reader(subscriber, topic.get(), qos, listener);
  dds_delete_listener(listener);
  if (rd < 0) return std::unexpected(dds_strretcode(rd));
  r->topic_ = std::move(topic);
  r->reader_ = Entity(rd);
  // Samples may have arrived (transient-local history) before the listener could fire for them.
  r->waiter_.notify();
  return r;
}

DdsReader::~DdsReader() {
  reader_.reset();
}

void DdsReader::on_data_available(dds_entity_t, void* arg) {
  auto* self = static_cast<DdsReader*>(arg);
  if (self->delivering_.load(std::memory_order_acquire)) {
    self->drain_to_sink();
  } else {
    self->waiter_.notify();
  }
}

void DdsReader::deliver_to(Sink sink) {
  {
    std::lock_guard lock(sink_mutex_);
    sink_ = std::move(sink);
    delivering_.store(true, std::memory_order_release);
  }
  // Samples that came before (transient-local history, or while the sink was being set) found no
  // sink to go to; a listener call racing with this one just finds the reader empty.
  drain_to_sink();
}

void DdsReader::drain_to_sink() noexcept {
  // Runs on the listener thread (or once in deliver_to). Everything waiting is taken now: the
  // listener is called again for anything that arrives after the last take.
  std::lock_guard lock(sink_mutex_);
  for (;;) {
    std::optional<Sample> sample;
    if (take_sample(sample) != Next::Sample) return;
    try {
      sink_(std::move(*sample));
    } catch (...) {
      // Only memory exhaustion gets here; the sample is lost, the ones behind it are not.
    }
  }
}

DdsReader::Sample::~Sample() {
  if (d_ != nullptr) ddsi_serdata_unref(d_);
}

std::optional<messages::RecordHead> DdsReader::Sample::head() const {
  return raw::decode_taken_head(d_);
}

DdsReader::Next DdsReader::take_sample(std::optional<Sample>& out) {
  for (;;) {
    // Cyclone's own serialized sample, with a reference that the Sample now holds: decoding
    // straight from it copies nothing more.
    ddsi_serdata* taken = nullptr;
    dds_sample_info_t info;
    dds_return_t n = dds_takecdr(reader_.get(), &taken, 1, &info, DDS_ANY_STATE);
    if (n == 0) return Next::Empty;
    if (n < 0) return Next::Ended;
    Sample sample(taken);
    // Invalid samples only announce state changes (a remote writer went away): skip them.
    if (!info.valid_data) continue;
    out.emplace(std::move(sample));
    return Next::Sample;
  }
}

DdsReader::Item DdsReader::decode(Sample&& sample) const {
  const Sample owned(std::move(sample));  // released on return, whatever the outcome
  bool bad_terminator = false;
  auto msg = raw::decode_taken(owned.d_, bad_terminator);
  if (!msg) {
    return Item(std::unexpected("failed to decode sample on topic '" + topic_name_ + "' of type " +
                                type_name_ + ": " + msg.error().display()));
  }
  if (bad_terminator && log::level_enabled(log::Level::Warn)) {
    log::event(log::Level::Warn, "corvane_sdk::dds::cdr",
               "text terminator is not a zero byte; the byte is dropped",
               {log::Field::display("topic", topic_name_)});
  }
  return Item(std::move(*msg));
}

std::optional<std::vector<uint8_t>> DdsReader::take_raw() {
  for (;;) {
    raw::RxSample rx;
    dds_sample_info_t info;
    void* ptrs[1] = {&rx};
    dds_return_t n = dds_take(reader_.get(), ptrs, &info, 1, 1);
    if (n <= 0) return std::nullopt;
    // Invalid samples only announce state changes (a remote writer went away): skip them.
    if (info.valid_data) return std::move(rx.bytes);
  }
}

DdsReader::Taken DdsReader::take() {
  std::optional<Sample> sample;
  switch (take_sample(sample)) {
    case Next::Sample:
      return {Taken::Kind::Item, decode(std::move(*sample))};
    case Next::Empty:
      return {Taken::Kind::Empty, std::nullopt};
    case Next::Ended:
      break;
  }
  return {Taken::Kind::Ended, std::nullopt};
}

}  // namespace corvane_sdk::dds
