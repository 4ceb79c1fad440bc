#include "sdk/src/dds/raw_sample_type.hpp"

#include <dds/ddsi/ddsi_serdata.h>
#include <dds/ddsi/ddsi_sertype.h>
// struct nn_rdata and NN_RMSG_PAYLOADOFF: the fragment chain of a received sample. Its layout
// depends on DDS_NDEBUG, which the CycloneDDS::ddsc target sets to match Debian's library.
#include <dds/ddsi/q_radmin.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/src/dds/topics.hpp"

namespace corvane_sdk::dds::raw {
namespace {

struct RawSertype {
  ddsi_sertype c;  // must be first: Cyclone hands us pointers to it
  // Samples are request or response records (three texts), whose body is worth keeping apart.
  bool three_texts = false;
};

constexpr size_t kWhole = static_cast<size_t>(-1);

size_t align4(size_t n) {
  return (n + 3) & ~size_t{3};
}

struct RawSerdata {
  ddsi_serdata c;  // must be first
  // The serialized bytes. Cyclone reads serialized data in whole 4-byte units (it asks for
  // align4(size) bytes), so they are followed by zeros up to a multiple of 4; `size` is the true
  // serialized size.
  //
  // A received record of three texts keeps its body's characters apart, in `body`: `buf` then
  // holds the bytes before them (the first `body_at`) followed by the bytes after them (the
  // body's terminator first). Otherwise `body_at` is kWhole and `buf` holds everything.
  std::vector<uint8_t> buf;
  std::string body;
  size_t body_at = kWhole;
  uint32_t size = 0;
  // The bytes in one piece, made only if Cyclone asks for a reference to a range that spans the
  // body's boundary (it references only samples it sends, which are never kept apart).
  std::once_flag joined_once;
  std::vector<uint8_t> joined;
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
  ddsi_serdata_init(&d->c, type, kind);
  d->c.hash = type != nullptr ? type->serdata_basehash : 0;  // keyless: a single instance
  d->size = static_cast<uint32_t>(size);
  return d;
}

// A sample whose bytes the caller copies in: zeros, `size` of them rounded up to a multiple of 4.
RawSerdata* new_zeroed(const ddsi_sertype* type, ddsi_serdata_kind kind, size_t size) noexcept {
  RawSerdata* d = new_serdata(type, kind, size);
  if (d == nullptr) return nullptr;
  try {
    d->buf.assign(align4(size), 0);
  } catch (...) {
    delete d;
    return nullptr;
  }
  return d;
}

// Copies `n` serialized bytes from offset `off` out of a sample, across its pieces.
void copy_out(const RawSerdata* d, size_t off, size_t n, uint8_t* out) {
  if (d->body_at == kWhole) {
    std::memcpy(out, d->buf.data() + off, n);
    return;
  }
  const size_t body_end = d->body_at + d->body.size();
  while (n > 0) {
    const uint8_t* from;
    size_t avail;
    if (off < d->body_at) {
      from = d->buf.data() + off;
      avail = d->body_at - off;
    } else if (off < body_end) {
      from = reinterpret_cast<const uint8_t*>(d->body.data()) + (off - d->body_at);
      avail = body_end - off;
    } else {
      from = d->buf.data() + (off - d->body.size());
      avail = d->buf.size() + d->body.size() - off;
    }
    const size_t k = std::min(n, avail);
    std::memcpy(out, from, k);
    out += k;
    off += k;
    n -= k;
  }
}

// A received sample, built from its bytes handed over in order, piece by piece: `first` is the
// first piece, `for_each_piece(put)` calls put(data, n) for every piece from the start, the
// first included. Bytes the pieces do not cover read as zeros.
template <class ForEachPiece>
RawSerdata* new_received(const ddsi_sertype* type, ddsi_serdata_kind kind, size_t size,
                         std::string_view first, ForEachPiece&& for_each_piece) noexcept {
  RawSerdata* d = new_serdata(type, kind, size);
  if (d == nullptr) return nullptr;
  std::optional<messages::BodySpan> body;
  if (kind == SDK_DATA && reinterpret_cast<const RawSertype*>(type)->three_texts) {
    body =
        messages::locate_body(reinterpret_cast<const uint8_t*>(first.data()), first.size(), size);
  }
  const size_t padded = align4(size);
  const size_t body_at = body ? body->at : kWhole;
  const size_t body_end = body ? body->at + body->size : kWhole;
  try {
    d->buf.reserve(padded - (body ? body->size : 0));
    if (body) d->body.reserve(body->size);
    // Bytes go to the end of `buf`, except those from body_at to body_end, which go to `body`.
    // Pieces may run past the sample's size; the padding is zeros whatever they hold there.
    size_t off = 0;
    size_t limit = size;
    auto put = [&](const char* p, size_t n) {
      n = std::min(n, limit - off);
      while (n > 0) {
        size_t k;
        if (off >= body_at && off < body_end) {
          k = std::min(n, body_end - off);
          d->body.append(p, k);
        } else {
          k = off < body_at ? std::min(n, body_at - off) : n;
          const auto* b = reinterpret_cast<const uint8_t*>(p);  // same type: one memcpy
          d->buf.insert(d->buf.end(), b, b + k);
        }
        p += k;
        off += k;
        n -= k;
      }
    };
    for_each_piece(put);
    limit = padded;
    static constexpr char kZeros[64] = {};
    while (off < padded)
      put(kZeros, std::min(sizeof kZeros, padded - off));
  } catch (...) {
    delete d;
    return nullptr;
  }
  d->body_at = body_at;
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
  auto payload = [](const nn_rdata* f) {
    return reinterpret_cast<const char*>(NN_RMSG_PAYLOADOFF(f->rmsg, NN_RDATA_PAYLOAD_OFF(f)));
  };
  std::string_view first;
  if (frag != nullptr && frag->min == 0) first = {payload(frag), frag->maxp1};
  RawSerdata* d = new_received(type, kind, size, first, [&](auto&& put) {
    // Fragments arrive in order and may overlap; each byte range is taken once.
    size_t off = 0;
    for (const nn_rdata* f = frag; f != nullptr; f = f->nextfrag) {
      if (f->maxp1 > off && f->min <= off) {
        const size_t end = std::min<size_t>(f->maxp1, size);
        if (end > off) put(payload(f) + (off - f->min), end - off);
        off = std::max(off, end);
      }
    }
  });
  return d != nullptr ? &d->c : nullptr;
}

ddsi_serdata* sd_from_ser_iov(const ddsi_sertype* type, ddsi_serdata_kind kind,
                              ddsrt_msg_iovlen_t niov, const ddsrt_iovec_t* iov, size_t size) {
  std::string_view first;
  if (niov > 0) first = {static_cast<const char*>(iov[0].iov_base), iov[0].iov_len};
  RawSerdata* d = new_received(type, kind, size, first, [&](auto&& put) {
    for (ddsrt_msg_iovlen_t i = 0; i < niov; ++i)
      put(static_cast<const char*>(iov[i].iov_base), iov[i].iov_len);
  });
  return d != nullptr ? &d->c : nullptr;
}

ddsi_serdata* sd_from_keyhash(const ddsi_sertype* type, const ddsi_keyhash*) {
  RawSerdata* d = new_zeroed(type, SDK_KEY, 0);
  return d != nullptr ? &d->c : nullptr;
}

ddsi_serdata* sd_from_sample(const ddsi_sertype* type, ddsi_serdata_kind kind, const void* s) {
  if (kind != SDK_DATA) {
    RawSerdata* d = new_zeroed(type, kind, 0);
    return d != nullptr ? &d->c : nullptr;
  }
  const auto* tx = static_cast<const TxSample*>(s);
  // A buffer handed over (and still holding the bytes) becomes the sample: the encoding made for
  // this write is not copied again. Its padding fits in what the encoder reserved.
  if (tx->adopt != nullptr && tx->adopt->data() == tx->data && tx->adopt->size() == tx->size) {
    RawSerdata* d = new_serdata(type, kind, tx->size);
    if (d == nullptr) return nullptr;
    try {
      d->buf = std::move(*tx->adopt);
      d->buf.resize(align4(tx->size), 0);
    } catch (...) {
      delete d;
      return nullptr;
    }
    return &d->c;
  }
  RawSerdata* d = new_zeroed(type, kind, tx->size);
  if (d == nullptr) return nullptr;
  if (tx->size > 0) std::memcpy(d->buf.data(), tx->data, tx->size);
  return &d->c;
}

void sd_to_ser(const ddsi_serdata* d, size_t off, size_t sz, void* buf) {
  copy_out(as_raw(d), off, sz, static_cast<uint8_t*>(buf));
}

ddsi_serdata* sd_to_ser_ref(const ddsi_serdata* d, size_t off, size_t sz, ddsrt_iovec_t* ref) {
  const RawSerdata* r = as_raw(d);
  const uint8_t* at = nullptr;
  if (r->body_at == kWhole || off + sz <= r->body_at) {
    at = r->buf.data() + off;
  } else if (off >= r->body_at && off + sz <= r->body_at + r->body.size()) {
    at = reinterpret_cast<const uint8_t*>(r->body.data()) + (off - r->body_at);
  } else if (off >= r->body_at + r->body.size()) {
    at = r->buf.data() + (off - r->body.size());
  } else {
    auto* w = const_cast<RawSerdata*>(r);
    std::call_once(w->joined_once, [w] {
      w->joined.resize(w->buf.size() + w->body.size());
      copy_out(w, 0, w->joined.size(), w->joined.data());
    });
    at = r->joined.data() + off;
  }
  ref->iov_base = const_cast<uint8_t*>(at);
  ref->iov_len = static_cast<ddsrt_iov_len_t>(sz);
  return ddsi_serdata_ref(d);
}

void sd_to_ser_unref(ddsi_serdata* d, const ddsrt_iovec_t*) {
  ddsi_serdata_unref(d);
}

// Cyclone ignores this function's result, which is why decoding happens after the take.
bool sd_to_sample(const ddsi_serdata* d, void* sample, void**, void*) {
  const RawSerdata* r = as_raw(d);
  auto& bytes = static_cast<RxSample*>(sample)->bytes;
  try {
    bytes.resize(r->size);
  } catch (...) {
    bytes.clear();
    return false;
  }
  copy_out(r, 0, r->size, bytes.data());
  return true;
}

ddsi_serdata* sd_to_untyped(const ddsi_serdata* d) {
  RawSerdata* u = new_zeroed(d->type, SDK_KEY, 0);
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

std::expected<messages::RpcRespMsg, cdr::DecodeError> decode_taken(ddsi_serdata* taken,
                                                                   bool& bad_terminator) {
  RawSerdata* r = as_raw(taken);
  if (r->body_at == kWhole)
    return messages::decode_rpc_resp(r->buf.data(), r->size, bad_terminator);
  std::span<const uint8_t> head(r->buf.data(), r->body_at);
  auto m = messages::decode_around_body(head, r->body, r->buf[r->body_at], bad_terminator);
  if (!m) return m;
  // With the only reference in the caller's hands nobody else can reach the sample any more, so
  // its body may move. The count is read with acquire ordering, which pairs with the release of
  // every other reference: whatever another reader did with the body (its UTF-8 check, a copy)
  // is complete before the move. Checked only now, after the decoding: Cyclone's receive thread
  // holds a reference of its own while it delivers the sample, and has mostly dropped it by this
  // time.
  if (std::atomic_ref<uint32_t>(taken->refc.v).load(std::memory_order_acquire) == 1) {
    m->body = std::move(r->body);
  } else {
    m->body = r->body;
  }
  return m;
}

std::optional<messages::RecordHead> decode_taken_head(const ddsi_serdata* taken) {
  const RawSerdata* r = as_raw(taken);
  // The uuid and the header come before the body, so the bytes kept before it hold them.
  return messages::decode_head(r->buf.data(), r->body_at == kWhole ? r->size : r->body_at);
}

dds_entity_t create_topic(dds_entity_t participant, const char* topic_name, const char* type_name,
                          const dds_qos_t* qos, const ddsi_sertype** type_in_use) {
  auto* st = new (std::nothrow) RawSertype();
  if (st == nullptr) return DDS_RETCODE_OUT_OF_RESOURCES;
  st->three_texts = std::string_view(type_name) == topics::kRpcReqType ||
                    std::string_view(type_name) == topics::kRpcRespType;
  ddsi_sertype_init_flags(&st->c, type_name, &kSertypeOps, &kSerdataOps,
                          DDSI_SERTYPE_FLAG_TOPICKIND_NO_KEY);
  ddsi_sertype* stp = &st->c;
  dds_entity_t topic =
      dds_create_topic_sertype(participant, topic_name, &stp, qos, nullptr, nullptr);
  // On failure the sertype stays ours to free; on success Cyclone owns it (and may have swapped
  // in an equal one it already knew, releasing ours itself).
  if (topic < 0) {
    st_free(&st->c);
  } else if (type_in_use != nullptr) {
    *type_in_use = stp;
  }
  return topic;
}

}  // namespace corvane_sdk::dds::raw
