// Value classes declared from their record's field list. A class names its SDK record and lists
// only what differs from the record's JSON fields (`json_record()`, in field order); everything
// else is derived from that one list:
//   - the constructor: one parameter per field in field order, its text signature
//     ("Name(a, b=1.0)\n--\n\n") and its argument errors ("Name.__new__() missing ...");
//   - the defaults: a parameter left out keeps the default-constructed record's value, and the
//     signature shows that value as a Python literal unless the field gives its own text;
//   - one property per field, read-only unless writable;
//   - with `text_form = true`, the text form "Name(field=value, ...)".
//
//   struct PyPosition : py::Value<PyPosition, types::Position> {
//     static constexpr const char* name = "Position";
//     static constexpr bool all_writable = true;  // every property has a setter
//     static constexpr bool text_form = true;
//     using fields = py::Fields<>;                 // no field differs
//   };
//
// Class options (static constexpr members, all optional; py::Value holds the defaults):
//   all_writable = true    every field writable (py::ReadOnly exempts one)
//   constructor = false    Python cannot construct the class (only the SDK's results make one)
//   properties = false     no field can be read back (option classes that are only passed on)
//   defaults_last = true   the parameters with a default follow all the required ones, each
//                          group in field order, wherever their fields stand in the record (the
//                          properties and the text form keep field order)
//   text_form = true       the derived text form; a hand-written `static std::string text(const
//                          Record&)` or `repr` replaces it
// A hand-written `new_` (with its `doc`) replaces the derived constructor, for a class whose
// parameters do not follow its fields. Hand-written `getset` and `methods` tables are appended to
// the derived ones (computed properties; static constructors such as `open`, declared with
// py::static_constructor below).
//
// Parameters follow field order, so the fields with a default must come after the required ones
// (checked at compile time), unless the class asks for `defaults_last`. What is read from the
// record's declaration: `json_record().fields`, a tuple whose elements have `key` (a
// std::string_view over a string literal) and `member` (the member pointer); nothing else of the
// JSON layer.
//
// Field options, given as py::F<&Record::member, Options...> inside py::Fields<...>:
//   py::Via<PyX>         the field's binding class: a nested value (or a list of them) converts
//                        and reads back through it, an enumeration takes and gives its members;
//                        the text form writes a nested value's own text, an enumeration its
//                        number
//   py::Kind<T>          the constructor argument converts as T (extract.hpp) instead of the
//                        field's own type; an empty std::optional keeps the record's default
//                        (GripperCommand's `speed`: required, None for the default)
//   py::Default<"text">  the parameter may be left out, keeping the record's default; "text" is
//                        what the signature shows ("..." for a default the signature does not
//                        spell out); py::Default<> shows the record's own default as a literal.
//                        None is refused, except for an std::optional field (None is nullopt)
//                        and under py::Default<"None"> (None keeps the record's default)
//   py::Writable / py::ReadOnly   against the class default
//   py::Hidden           no parameter, no property, not in the text form
//   py::NoProperty       a parameter only: Python cannot read the field back
//   py::Rename<"n">      the Python name of the property and the parameter, when it differs
//                        from the JSON key
//   py::ParamName<"n">   the parameter's name only
//   py::EnumView<PyE>    adds the method `<name>_enum()`: the member for a known code, None for
//                        an unknown one; for a list, the members of the known codes in order
//   py::Elided           "..." in the text form; py::NoText leaves the field out of it
//   py::TextBy<fn>       the text form writes fn(value) as it stands
//
// A record without `json_record()` lists all its fields, each with its key:
//   using fields = py::OwnFields<py::F<&R::kind, py::Key<"kind">, py::Via<PyDeviceInfoKind>>,
//                                py::F<&R::body, py::Key<"body">>>;
//
// All of it is resolved at compile time; building the type computes its texts once.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/class_type.hpp"
#include "bindings/src/lib/py/enum_class.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/guard.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/name.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"

namespace corvane_sdk_bindings::py {

namespace fields_detail {
struct ViaTag {};
struct KindTag {};
struct DefaultTag {};
struct RenameTag {};
struct ParamTag {};
struct KeyTag {};
struct EnumViewTag {};
struct TextByTag {};
}  // namespace fields_detail

namespace fields_detail {
template <class Tag, class T>
struct TypeOption : Tag {
  using type = T;
};
template <class Tag, Name N>
struct TextOption : Tag {
  static constexpr const char* text = N.text;
};
}  // namespace fields_detail

template <class C>
using Via = fields_detail::TypeOption<fields_detail::ViaTag, C>;
template <class T>
using Kind = fields_detail::TypeOption<fields_detail::KindTag, T>;
template <class E>
using EnumView = fields_detail::TypeOption<fields_detail::EnumViewTag, E>;
template <Name Text = "">
using Default = fields_detail::TextOption<fields_detail::DefaultTag, Text>;
template <Name N>
using Rename = fields_detail::TextOption<fields_detail::RenameTag, N>;
template <Name N>
using ParamName = fields_detail::TextOption<fields_detail::ParamTag, N>;
template <Name N>
using Key = fields_detail::TextOption<fields_detail::KeyTag, N>;
template <auto Fn>
struct TextBy : fields_detail::TextByTag {
  static constexpr auto fn = Fn;
};
struct Writable {};
struct ReadOnly {};
struct Hidden {};
struct NoProperty {};
struct Elided {};
struct NoText {};

template <auto Member, class... Options>
struct F {};

template <class... Fs>
struct Fields {};

template <class... Fs>
struct OwnFields {};

namespace fields_detail {

template <auto>
struct Tag {};

// The first option derived from `T`, or void.
template <class T, class... Os>
struct Find {
  using type = void;
};
template <class T, class O, class... Os>
struct Find<T, O, Os...>
    : std::conditional_t<std::is_base_of_v<T, O>, std::type_identity<O>, Find<T, Os...>> {};

// The override of `Member` among `Fs`, or a bare F<Member>.
template <auto Member, class... Fs>
struct OverrideOf {
  using type = F<Member>;
};
template <auto Member, auto M, class... Os, class... Fs>
struct OverrideOf<Member, F<M, Os...>, Fs...>
    : std::conditional_t<std::is_same_v<Tag<Member>, Tag<M>>, std::type_identity<F<M, Os...>>,
                         OverrideOf<Member, Fs...>> {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Fo>
struct FMember;
template <auto M, class... Os>
struct FMember<F<M, Os...>> {
  static constexpr auto value = M;
};

template <class Fo>
struct KeyOf;
template <auto M, class... Os>
struct KeyOf<F<M, Os...>> {
  using K = typename Find<KeyTag, Os...>::type;
  static_assert(!std::is_void_v<K>, "a field of an own field list needs py::Key<\"...\">");
  static constexpr const char* text = K::text;
};

// Where the field list comes from: the record's JSON declaration, or the class's own list.
template <class V, class List = typename V::fields>
struct Source;

template <class V, class... Fs>
struct Source<V, Fields<Fs...>> {
  using R = typename V::Record;
  static constexpr size_t size = std::tuple_size_v<decltype(R::json_record().fields)>;
  template <size_t I>
  static constexpr auto member = std::get<I>(R::json_record().fields).member;
  // Keys are declared from string literals, so the view's text ends in a nul.
  template <size_t I>
  static constexpr const char* key = std::get<I>(R::json_record().fields).key.data();
  template <size_t I>
  using override_at = typename OverrideOf<member<I>, Fs...>::type;

  template <class Fo>
  static constexpr bool names_a_field() {
    return []<size_t... I>(std::index_sequence<I...>) {
      return (std::is_same_v<Tag<FMember<Fo>::value>, Tag<member<I>>> || ...);
    }
    (std::make_index_sequence<size>{});
  }
  // Every override names one of the record's fields.
  static constexpr bool overrides_known() { return (names_a_field<Fs>() && ...); }
};

template <class V, class... Fs>
struct Source<V, OwnFields<Fs...>> {
  static constexpr size_t size = sizeof...(Fs);
  static constexpr bool overrides_known() { return true; }
  template <size_t I>
  using override_at = std::tuple_element_t<I, std::tuple<Fs...>>;
  template <size_t I>
  static constexpr auto member = FMember<override_at<I>>::value;
  template <size_t I>
  static constexpr const char* key = KeyOf<override_at<I>>::text;
};

// What a field's constructor argument converts as when the field names its binding class: the
// class itself, or a list or optional of it.
template <class Field, class Via>
struct ViaKind {
  using type = Via;
};
template <class T, class Via>
struct ViaKind<std::vector<T>, Via> {
  using type = std::vector<Via>;
};
template <class T, class Via>
struct ViaKind<std::optional<T>, Via> {
  using type = std::optional<Via>;
};

// Everything about field I of class V.
template <class V, size_t I, class O = typename Source<V>::template override_at<I>>
struct FieldAt;

template <class V, size_t I, auto M, class... Os>
struct FieldAt<V, I, F<M, Os...>> {
  static constexpr auto member = Source<V>::template member<I>;
  using Field = typename detail::MemberOf<std::remove_const_t<decltype(member)>>::Field;

  template <class Opt>
  static constexpr bool has = (std::is_same_v<Opt, Os> || ...);
  template <class T>
  using find = typename Find<T, Os...>::type;

  static constexpr bool hidden = has<Hidden>;
  static constexpr const char* name = [] {
    if constexpr (std::is_void_v<find<RenameTag>>) {
      return Source<V>::template key<I>;
    } else {
      return find<RenameTag>::text;
    }
  }();
  static constexpr const char* param = [] {
    if constexpr (std::is_void_v<find<ParamTag>>) {
      return name;
    } else {
      return find<ParamTag>::text;
    }
  }();
  static constexpr bool writable = has<Writable> || (V::all_writable && !has<ReadOnly>);

  using via = typename std::conditional_t<std::is_void_v<find<ViaTag>>, std::type_identity<void>,
                                          find<ViaTag>>::type;
  static constexpr bool optional = !std::is_void_v<find<DefaultTag>>;
  static constexpr const char* default_text = [] {
    if constexpr (optional) {
      return find<DefaultTag>::text;
    } else {
      return "";
    }
  }();
  using base_kind = typename std::conditional_t<std::is_void_v<via>, std::type_identity<Field>,
                                                ViaKind<Field, via>>::type;
  using kind = typename std::conditional_t<
      std::is_void_v<find<KindTag>>,
      std::conditional_t<optional && !IsOptional<base_kind>::value,
                         std::conditional_t<std::string_view(default_text) == "None",
                                            std::type_identity<std::optional<base_kind>>,
                                            std::type_identity<Omittable<base_kind>>>,
                         std::type_identity<base_kind>>,
      find<KindTag>>::type;
  using view = typename std::conditional_t<std::is_void_v<find<EnumViewTag>>,
                                           std::type_identity<void>, find<EnumViewTag>>::type;
  static constexpr bool in_text = !hidden && !has<NoText>;
  static constexpr bool property = !hidden && !has<NoProperty> && V::properties;
  static_assert(hidden || name[0] != '\0', "a flattened field needs py::Rename or py::Hidden");
};

// A default value as the signature shows it: as Python would write it.
std::string python_literal(bool value);
std::string python_literal(int64_t value);
std::string python_literal(uint64_t value);
std::string python_literal(double value);
std::string python_literal(const std::string& value);

template <class T>
std::string default_literal(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return value ? default_literal(*value) : std::string("None");
  } else if constexpr (std::is_same_v<T, bool>) {
    return python_literal(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return python_literal(static_cast<int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return python_literal(static_cast<uint64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return python_literal(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return python_literal(value);
  } else {
    static_assert(!sizeof(T), "give this field's default text with py::Default<\"...\">");
  }
}

std::string signature_text(const char* class_name, std::span<const Param> params,
                           std::span<const std::string> defaults);

// Stores a converted argument in its field. An empty optional for a plain field leaves the
// record's default; enumerations arrive as their codes.
template <class Field, class Out>
void assign(Field& field, Out&& value) {
  using O = std::remove_cvref_t<Out>;
  if constexpr (IsOptional<O>::value && !IsOptional<Field>::value) {
    if (value) assign(field, std::move(*value));
  } else if constexpr (std::is_assignable_v<Field&, O&&>) {
    field = std::move(value);
  } else if constexpr (IsOptional<Field>::value && IsOptional<O>::value) {
    if (value) {
      field = static_cast<typename Field::value_type>(*value);
    } else {
      field.reset();
    }
  } else if constexpr (IsOptional<Field>::value) {
    field = static_cast<typename Field::value_type>(value);
  } else {
    field = static_cast<Field>(value);
  }
}

}  // namespace fields_detail

// fn(std::integral_constant<size_t, I>{}) for each I below N, in order.
template <size_t N, class Fn>
constexpr void for_each_index(Fn&& fn) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (fn(std::integral_constant<size_t, I>{}), ...);
  }
  (std::make_index_sequence<N>{});
}

template <class V>
struct Derived {
  using R = typename V::Record;
  using S = fields_detail::Source<V>;
  template <size_t I>
  using At = fields_detail::FieldAt<V, I>;
  static constexpr size_t N = S::size;
  static_assert(S::overrides_known(), "a field override names no JSON field of the record");

  // The indices of the fields Python sees, in field order.
  static constexpr size_t P = []<size_t... I>(std::index_sequence<I...>) {
    return (size_t{0} + ... + (At<I>::hidden ? 0 : 1));
  }
  (std::make_index_sequence<N>{});
  static constexpr std::array<size_t, P> visible = []<size_t... I>(std::index_sequence<I...>) {
    std::array<size_t, P> out{};
    size_t n = 0;
    ((At<I>::hidden ? void() : void(out[n++] = I)), ...);
    return out;
  }
  (std::make_index_sequence<N>{});
  // The parameters' fields: the visible ones in field order, or with `defaults_last` the
  // required ones first and then those with a default, each group in field order.
  static constexpr std::array<size_t, P> order = [] {
    std::array<size_t, P> out = visible;
    if constexpr (V::defaults_last) {
      constexpr std::array<bool, N> has_default = []<size_t... I>(std::index_sequence<I...>) {
        return std::array<bool, N>{At<I>::optional...};
      }
      (std::make_index_sequence<N>{});
      size_t n = 0;
      for (bool defaulted : {false, true})
        for (size_t i : visible)
          if (has_default[i] == defaulted) out[n++] = i;
    }
    return out;
  }();
  static constexpr std::array<Param, P> params = []<size_t... J>(std::index_sequence<J...>) {
    return std::array<Param, P>{Param{At<order[J]>::param, !At<order[J]>::optional}...};
  }
  (std::make_index_sequence<P>{});
  static_assert(
      [] {
        bool seen_optional = false;
        for (const Param& p : params) {
          if (p.required && seen_optional) return false;
          seen_optional = seen_optional || !p.required;
        }
        return true;
      }(),
      "parameters with a default come after the required ones");

  static void fill(TypeSpec& spec) {
    if constexpr (requires { V::new_; }) {
      spec.new_ = guarded<&V::new_>;
      spec.doc = V::doc;
    } else if constexpr (V::constructor) {
      static const std::string doc = [] {
        const R defaults{};
        std::array<std::string, P> texts = [&]<size_t... J>(std::index_sequence<J...>) {
          return std::array<std::string, P>{default_text<order[J]>(defaults)...};
        }
        (std::make_index_sequence<P>{});
        return fields_detail::signature_text(V::name, params, texts);
      }();
      spec.new_ = guarded<&new_>;
      spec.doc = doc.c_str();
    }
    static std::vector<PyGetSetDef> getset = table<PyGetSetDef>(own_getset());
    spec.getset = getset.data();
    static std::vector<PyMethodDef> methods = table<PyMethodDef>(own_methods());
    if (methods.size() > 1) spec.methods = methods.data();
  }

  static std::string text(const R& r) {
    TextForm form(V::name);
    for_each_index<N>([&](auto i) { text_field<i>(form, r); });
    return form.finish();
  }

 private:
  // The derived entries of a property or method table, then the class's own up to its empty
  // entry, then the empty entry.
  template <class T>
  static std::vector<T> table(const T* own) {
    std::vector<T> out;
    for_each_index<P>([&](auto j) { add_entry<visible[j]>(out); });
    for (; own != nullptr && !is_end(*own); ++own)
      out.push_back(*own);
    out.push_back({});
    return out;
  }
  static bool is_end(const PyGetSetDef& entry) { return entry.name == nullptr; }
  static bool is_end(const PyMethodDef& entry) { return entry.ml_name == nullptr; }
  static const PyGetSetDef* own_getset() {
    if constexpr (requires { V::getset; }) {
      return V::getset;
    } else {
      return nullptr;
    }
  }
  static const PyMethodDef* own_methods() {
    if constexpr (requires { V::methods; }) {
      return V::methods;
    } else {
      return nullptr;
    }
  }
  template <size_t I>
  static std::string default_text(const R& defaults) {
    using A = At<I>;
    if constexpr (!A::optional) {
      return {};
    } else if constexpr (A::default_text[0] != '\0') {
      return A::default_text;
    } else {
      return fields_detail::default_literal(defaults.*A::member);
    }
  }

  static const Signature<P>& signature() {
    static const std::string function = std::string(V::name) + ".__new__()";
    static const Signature<P> sig{function.c_str(), params};
    return sig;
  }

  // Converts in parameter order and stops at the first failure, like every other call.
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto matched = match(signature(), args, kwargs);
    if (!matched) return raise(std::move(matched.error()));
    R r{};
    std::optional<PyErr> error;
    for_each_index<P>([&](auto j) {
      if (!error) set_param<order[j]>(r, (*matched)[j], error);
    });
    if (error) return raise(std::move(*error));
    return release_or_raise(V::wrap(std::move(r)));
  }

  template <size_t I>
  static void set_param(R& r, PyObject* object, std::optional<PyErr>& error) {
    using A = At<I>;
    auto v = extract_arg<typename A::kind>(A::param, object);
    if (!v) {
      error.emplace(std::move(v.error()));
      return;
    }
    fields_detail::assign(r.*A::member, std::move(*v));
  }

  template <size_t I>
  static void add_entry(std::vector<PyGetSetDef>& out) {
    using A = At<I>;
    if constexpr (!A::property) {
      return;
    } else if constexpr (A::writable) {
      out.push_back(writable<A::member, typename A::via>(A::name));
    } else {
      out.push_back(readonly<A::member, typename A::via>(A::name));
    }
  }

  template <size_t I>
  static void add_entry(std::vector<PyMethodDef>& out) {
    using A = At<I>;
    if constexpr (!std::is_void_v<typename A::view>) {
      static const std::string name = std::string(A::name) + "_enum";
      static const std::string doc = name + "($self)\n--\n\n";
      out.push_back(method_noargs<&enum_view<I>>(name.c_str(), doc.c_str()));
    }
  }

  template <size_t I>
  static PyObject* enum_view(PyObject* self, PyObject*) {
    using A = At<I>;
    const auto& codes = V::record(self).*A::member;
    if constexpr (detail::IsVector<typename A::Field>::value) {
      return release_or_raise(A::view::members_of(codes));
    } else {
      return release_or_raise(A::view::member_or_none(codes));
    }
  }

  template <size_t I>
  static void text_field(TextForm& form, const R& r) {
    using A = At<I>;
    if constexpr (A::in_text) {
      const auto& value = r.*A::member;
      using Via = typename A::via;
      if constexpr (!std::is_void_v<typename A::template find<fields_detail::TextByTag>>) {
        form.raw(A::name, A::template find<fields_detail::TextByTag>::fn(value));
      } else if constexpr (A::template has<Elided>) {
        form.raw(A::name, "...");
      } else if constexpr (std::derived_from<Via, ValueTag>) {
        form.raw(A::name, Via::text_of(value));
      } else if constexpr (std::is_enum_v<typename A::Field>) {
        form.field(A::name, static_cast<int32_t>(value));
      } else {
        static_assert(!std::is_same_v<typename A::Field, bool> &&
                          !fields_detail::IsOptional<typename A::Field>::value,
                      "the text form has no way of its own for this field: give py::TextBy");
        form.field(A::name, value);
      }
    }
  }
};

// A static method that makes an instance of V from an SDK function returning its record: the
// method's name, the function, and its parameters declared as a client method's are (Arg, in
// client_method.hpp's terms). Its text signature and the name in its argument errors
// ("GripperCommand.open()") come from the same declaration:
//   static inline PyMethodDef methods[] = {
//       py::static_constructor<PyGripperCommand, "open", &R::open, Arg<"hand", HandArg>>(), {}};
template <class V, Name M, auto Fn, class... Args>
PyObject* run_static_constructor(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                                 PyObject* kwnames) {
  static const std::string function = std::string(V::name) + "." + M.text + "()";
  static const Signature<sizeof...(Args)> sig{function.c_str(),
                                              {Param{Args::name, Args::required}...}};
  auto values = parse<typename Args::kind...>(sig, args, nargs, kwnames);
  if (!values) return raise(std::move(values.error()));
  return release_or_raise(V::wrap(std::apply(Fn, std::move(*values))));
}

template <class V, auto Fn>
PyObject* run_static_constructor_noargs(PyObject*, PyObject*) {
  return release_or_raise(V::wrap(Fn()));
}

template <class V, Name M, auto Fn, class... Args>
PyMethodDef static_constructor() {
  static const std::string doc = [] {
    const std::array<Param, sizeof...(Args)> params{Param{Args::name, Args::required}...};
    const std::array<std::string, sizeof...(Args)> defaults{std::string(Args::default_text)...};
    return fields_detail::signature_text(M.text, params, defaults);
  }();
  if constexpr (sizeof...(Args) == 0) {
    return static_method_noargs<&run_static_constructor_noargs<V, Fn>>(M.text, doc.c_str());
  } else {
    return static_method<&run_static_constructor<V, M, Fn, Args...>>(M.text, doc.c_str());
  }
}

}  // namespace corvane_sdk_bindings::py
