#include "sdk/src/dds/raw_sample_type.hpp"

#include <dds/ddsi/ddsi_serdata.h>
#include <dds/ddsi/ddsi_sertype.h>
// struct nn_rdata and NN_RMSG_PAYLOADOFF: the fragment chain of a received sample. Its layout
// depends on DDS_NDEBUG, which the CycloneDDS::ddsc target sets to match Debian's library.
#include <dds/ddsi/q_radmin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace corvane_sdk::dds::raw {
namespace {

struct RawSertype {
  ddsi_sertype c;  // must be first: Cyclone hands us pointers to it
};

struct RawSerdata {
  ddsi_serdata c;  // must be first
  // Cyclone reads serialized data in whole 4-byte units (it asks for align4(size) bytes), so
  // the buffer is zero-padded to a multiple of 4; `size` is the true serialized size.
  std::vector<uint8_t> buf;
  uint32_t size = 0;
};

RawSerdata* as_raw(ddsi_serdata* d) {
  return reinterpret_cast<RawSerdata*>(d);
}
const RawSerdata* as_raw(const ddsi_serdata* d) {
  return reinterpret_cast<const RawSerdata*>(d);
}

// Callbacks must not throw into C: an allocation failure yields nullptr, which Cyclone treats as
// a sample it could not build.
RawSerdata* new_serdata(const ddsi_sertype* type, ddsi_serdata_kind kind, size_t size) noexcept {
  auto* d = new (std::nothrow) RawSerdata();
  if (d == nullptr) return nullptr;
  try {
    d->buf.assign((size + 3) & ~size_t{3}, 0);
  } catch (...) {
    delete d;
    return nullptr;
  }
  ddsi_serdata_init(&d->c, type, kind);
  d->c.hash = type != nullptr ? type->serdata_basehash : 0;  // keyless: a single instance
  d->size = static_cast<uint32_t>(size);
  return d;
}

bool sd_eqkey(const ddsi_serdata*, const ddsi_serdata*) {
  return true;
}
uint32_t sd_get_size(const ddsi_serdata* d) {
  return as_raw(d)->size;
}
void sd_free(ddsi_serdata* d) {
  delete as_raw(d);
}

ddsi_serdata* sd_from_ser(const ddsi_sertype* type, ddsi_serdata_kind kind, const nn_rdata* frag,
                          size_t size) {
  RawSerdata* d = new_serdata(type, kind, size);
  if (d == nullptr) return nullptr;
  // Fragments arrive in order and may overlap; copy each byte range once.
  size_t off = 0;
  for (; frag != nullptr; frag = frag->nextfrag) {
    if (frag->maxp1 > off && frag->min <= off) {
      const unsigned char* payload = NN_RMSG_PAYLOADOFF(frag->rmsg, NN_RDATA_PAYLOAD_OFF(frag));
      size_t end = std::min<size_t>(frag->maxp1, size);
      if (end > off) std::memcpy(d->buf.data() + off, payload + (off - frag->min), end - off);
      off = std::max<size_t>(off, end);
    }
  }
  return &d->c;
}

ddsi_serdata* sd_from_ser_iov(const ddsi_sertype* type, ddsi_serdata_kind kind,
                              ddsrt_msg_iovlen_t niov, const ddsrt_iovec_t* iov, size_t size) {
  RawSerdata* d = new_serdata(type, kind, size);
  if (d == nullptr) return nullptr;
  size_t off = 0;
  for (ddsrt_msg_iovlen_t i = 0; i < niov && off < size; ++i) {
    size_t n = std::min<size_t>(iov[i].iov_len, size - off);
    std::memcpy(d->buf.data() + off, iov[i].iov_base, n);
    off += n;
  }
  return &d->c;
}

ddsi_serdata* sd_from_keyhash(const ddsi_sertype* type, const ddsi_keyhash*) {
  RawSerdata* d = new_serdata(type, SDK_KEY, 0);
  return d != nullptr ? &d->c : nullptr;
}

ddsi_serdata* sd_from_sample(const ddsi_sertype* type, ddsi_serdata_kind kind, const void* s) {
  if (kind != SDK_DATA) {
    RawSerdata* d = new_serdata(type, kind, 0);
    return d != nullptr ? &d->c : nullptr;
  }
  const auto* tx = static_cast<const TxSample*>(s);
  RawSerdata* d = new_serdata(type, kind, tx->size);
  if (d == nullptr) return nullptr;
  if (tx->size > 0) std::memcpy(d->buf.data(), tx->data, tx->size);
  return &d->c;
}

void sd_to_ser(const ddsi_serdata* d, size_t off, size_t sz, void* buf) {
  std::memcpy(buf, as_raw(d)->buf.data() + off, sz);
}

ddsi_serdata* sd_to_ser_ref(const ddsi_serdata* d, size_t off, size_t sz, ddsrt_iovec_t* ref) {
  ref->iov_base = const_cast<uint8_t*>(as_raw(d)->buf.data() + off);
  ref->iov_len = static_cast<ddsrt_iov_len_t>(sz);
  return ddsi_serdata_ref(d);
}

void sd_to_ser_unref(ddsi_serdata* d, const ddsrt_iovec_t*) {
  ddsi_serdata_unref(d);
}

// Cyclone ignores this function's result, which is why decoding happens after the take.
bool sd_to_sample(const ddsi_serdata* d, void* sample, void**, void*) {
  const RawSerdata* r = as_raw(d);
  try {
    static_cast<RxSample*>(sample)->bytes.assign(r->buf.begin(), r->buf.begin() + r->size);
  } catch (...) {
    static_cast<RxSample*>(sample)->bytes.clear();
    return false;
  }
  return true;
}

ddsi_serdata* sd_to_untyped(const ddsi_serdata* d) {
  RawSerdata* u = new_serdata(d->type, SDK_KEY, 0);
  if (u == nullptr) return nullptr;
  u->c.type = nullptr;
  return &u->c;
}

bool sd_untyped_to_sample(const ddsi_sertype*, const ddsi_serdata*, void*, void**, void*) {
  return true;
}

size_t sd_print(const ddsi_sertype*, const ddsi_serdata* d, char* buf, size_t bufsz) {
  return static_cast<size_t>(std::snprintf(buf, bufsz, "raw(%u bytes)", as_raw(d)->size));
}

void sd_get_keyhash(const ddsi_serdata*, ddsi_keyhash* kh, bool) {
  std::memset(kh, 0, sizeof *kh);
}

const ddsi_serdata_ops kSerdataOps = {
    .eqkey = sd_eqkey,
    .get_size = sd_get_size,
    .from_ser = sd_from_ser,
    .from_ser_iov = sd_from_ser_iov,
    .from_keyhash = sd_from_keyhash,
    .from_sample = sd_from_sample,
    .to_ser = sd_to_ser,
    .to_ser_ref = sd_to_ser_ref,
    .to_ser_unref = sd_to_ser_unref,
    .to_sample = sd_to_sample,
    .to_untyped = sd_to_untyped,
    .untyped_to_sample = sd_untyped_to_sample,
    .free = sd_free,
    .print = sd_print,
    .get_keyhash = sd_get_keyhash,
    .get_sample_size = nullptr,
    .from_iox_buffer = nullptr,
};

void st_free(ddsi_sertype* t) {
  ddsi_sertype_fini(t);
  delete reinterpret_cast<RawSertype*>(t);
}

void st_zero_samples(const ddsi_sertype*, void* samples, size_t n) {
  auto* s = static_cast<RxSample*>(samples);
  for (size_t i = 0; i < n; ++i)
    s[i].bytes.clear();
}

// Reached only when Cyclone allocates samples itself (loans); we always pass our own.
void st_realloc_samples(void** ptrs, const ddsi_sertype*, void* old, size_t oldn, size_t n) {
  auto* fresh = new RxSample[n];
  auto* prev = static_cast<RxSample*>(old);
  for (size_t i = 0; i < std::min(oldn, n); ++i)
    fresh[i] = std::move(prev[i]);
  delete[] prev;
  for (size_t i = 0; i < n; ++i)
    ptrs[i] = &fresh[i];
}

void st_free_samples(const ddsi_sertype*, void** ptrs, size_t n, dds_free_op_t op) {
  if (n == 0) return;
  if (op & DDS_FREE_CONTENTS_BIT)
    for (size_t i = 0; i < n; ++i)
      static_cast<RxSample*>(ptrs[i])->bytes.clear();
  if (op & DDS_FREE_ALL_BIT) delete[] static_cast<RxSample*>(ptrs[0]);
}

bool st_equal(const ddsi_sertype*, const ddsi_sertype*) {
  return true;
}
uint32_t st_hash(const ddsi_sertype*) {
  return 0;
}

// Type matching with remote endpoints is by type name only: no type information is offered.
const ddsi_sertype_ops kSertypeOps = {
    .version = ddsi_sertype_v0,
    .arg = nullptr,
    .free = st_free,
    .zero_samples = st_zero_samples,
    .realloc_samples = st_realloc_samples,
    .free_samples = st_free_samples,
    .equal = st_equal,
    .hash = st_hash,
    .type_id = nullptr,
    .type_map = nullptr,
    .type_info = nullptr,
    .derive_sertype = nullptr,
    .get_serialized_size = nullptr,
    .serialize_into = nullptr,
};

}  // namespace

std::span<const uint8_t> serdata_bytes(const ddsi_serdata* d) {
  const RawSerdata* r = as_raw(d);
  return {r->buf.data(), r->size};
}

dds_entity_t create_topic(dds_entity_t participant, const char* topic_name, const char* type_name,
                          const dds_qos_t* qos) {
  auto* st = new (std::nothrow) RawSertype();
  if (st == nullptr) return DDS_RETCODE_OUT_OF_RESOURCES;
  ddsi_sertype_init_flags(&st->c, type_name, &kSertypeOps, &kSerdataOps,
                          DDSI_SERTYPE_FLAG_TOPICKIND_NO_KEY);
  ddsi_sertype* stp = &st->c;
  dds_entity_t topic =
      dds_create_topic_sertype(participant, topic_name, &stp, qos, nullptr, nullptr);
  // On failure the sertype stays ours to free; on success Cyclone owns it (and may have swapped
  // in an equal one it already knew, releasing ours itself).
  if (topic < 0) st_free(&st->c);
  return topic;
}

}  // namespace corvane_sdk::dds::raw
