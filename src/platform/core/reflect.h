// Field and method tables: each component (and each data record) declares its scene-data fields
// and callable methods once; the scene loader, Instantiate's checks and the console read them.
//
//   void ComputerSetScript::Reflect(TypeBuilder<ComputerSetScript>& t) {
//     t.Field("chairPoint", &ComputerSetScript::chairPoint);   // must come from the data
//     t.Default("callDelayMax", &ComputerSetScript::callDelayMax);  // has a default in code
//     t.Property("Money", &GameManager::Money, &GameManager::SetMoney);
//     t.Method("CallBilling", &ComputerSetScript::CallBilling);
//   }
//   NK_REGISTER_COMPONENT(ComputerSetScript)   // in the .cpp
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace nk {

class Asset;
class Component;
class GameObject;
struct TypeInfo;

enum class FieldKind { Bool, Int, Float, Double, String, Vector2, Vector3, Vector4, Quaternion, Color, Enum, Ref, List, Struct };

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int v) const;
  bool ValueOf(std::string_view n, int& out) const;
};

struct FieldType {
  FieldKind kind;
  std::string typeName;
  const EnumInfo* enumInfo = nullptr;
  int (*enumGet)(const void*) = nullptr;
  void (*enumSet)(void*, int) = nullptr;
  // Ref: the target type's name; assign fails when the object is not of the type.
  bool (*refAssign)(void*, Object*) = nullptr;
  Object* (*refGet)(const void*) = nullptr;
  bool refToAsset = false;
  // List
  const FieldType* element = nullptr;
  size_t (*listSize)(const void*) = nullptr;
  void (*listResize)(void*, size_t) = nullptr;
  void* (*listAt)(void*, size_t) = nullptr;
  // Struct
  const TypeInfo* structInfo = nullptr;
};

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  std::function<void*(void*)> address;  // object -> field
  bool hasDefault = false;              // may be left out of the data
  FieldInfo& WithDefault() {
    hasDefault = true;
    return *this;
  }
};

struct PropertyInfo {
  std::string name;
  const FieldType* type = nullptr;
  std::function<std::shared_ptr<void>()> makeValue;
  std::function<void(void* obj, void* value)> get;
  std::function<void(void* obj, const void* value)> set;  // empty: read only
};

// An argument for a method called by name (a persistent call, the console).
struct MethodArg {
  enum class Kind { None, Bool, Int, Float, String, Object } kind = Kind::None;
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  Object* o = nullptr;
};

struct MethodInfo {
  std::string name;
  MethodArg::Kind argKind = MethodArg::Kind::None;
  std::string argTypeName;  // for Object arguments
  std::function<void(void* obj, const MethodArg&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<PropertyInfo> properties;
  std::vector<MethodInfo> methods;
  // Components: a fresh instance; and the component -> most-derived pointer step.
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<void*(Component*)> fromComponent;
  bool (*isInstance)(const Component*) = nullptr;
  // Data records (structs): a fresh instance.
  std::function<std::shared_ptr<void>()> createRecord;
  // Assets: a fresh instance, and the asset -> most-derived pointer step.
  std::function<std::unique_ptr<Asset>()> createAsset;
  std::function<void*(Asset*)> fromAsset;

  const FieldInfo* FindField(std::string_view n) const;
  const PropertyInfo* FindProperty(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

// Global table of the component and record types by name.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(std::unique_ptr<TypeInfo> t);
  const TypeInfo* Find(std::string_view name) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Type info of the component's most-derived type, if it was registered.
const TypeInfo* TypeInfoOf(const Component* c);

template <class T>
struct RefTarget {};
template <class T>
struct RefTarget<Ref<T>> {
  using type = T;
};

template <class T, class = void>
struct HasStaticTypeName : std::false_type {};
template <class T>
struct HasStaticTypeName<T, std::void_t<decltype(T::StaticTypeName())>> : std::true_type {};

template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct TypeBuilder;
template <class T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Enumerations describe their names through an ADL function:
//   NK_DESCRIBE_ENUM(PCState, NotReady, Standby, Reserved)
template <class E>
const EnumInfo& EnumInfoOf() {
  return NkDescribeEnum(static_cast<E*>(nullptr));
}

template <class S>
const TypeInfo& StructInfoOf();

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType ft = [] {
    FieldType f{};
    if constexpr (std::is_same_v<T, bool>) f.kind = FieldKind::Bool, f.typeName = "bool";
    else if constexpr (std::is_same_v<T, int>) f.kind = FieldKind::Int, f.typeName = "int";
    else if constexpr (std::is_same_v<T, float>) f.kind = FieldKind::Float, f.typeName = "float";
    else if constexpr (std::is_same_v<T, double>) f.kind = FieldKind::Double, f.typeName = "double";
    else if constexpr (std::is_same_v<T, std::string>) f.kind = FieldKind::String, f.typeName = "string";
    else if constexpr (std::is_same_v<T, Vector2>) f.kind = FieldKind::Vector2, f.typeName = "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>) f.kind = FieldKind::Vector3, f.typeName = "Vector3";
    else if constexpr (std::is_same_v<T, Vector4>) f.kind = FieldKind::Vector4, f.typeName = "Vector4";
    else if constexpr (std::is_same_v<T, Quaternion>) f.kind = FieldKind::Quaternion, f.typeName = "Quaternion";
    else if constexpr (std::is_same_v<T, Color>) f.kind = FieldKind::Color, f.typeName = "Color";
    else if constexpr (std::is_enum_v<T>) {
      f.kind = FieldKind::Enum;
      f.enumInfo = &EnumInfoOf<T>();
      f.typeName = f.enumInfo->name;
      f.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
      f.enumSet = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
    } else if constexpr (IsRef<T>::value) {
      using Target = typename RefTarget<T>::type;
      f.kind = FieldKind::Ref;
      if constexpr (HasStaticTypeName<Target>::value) f.typeName = std::string(Target::StaticTypeName());
      else f.typeName = typeid(Target).name();
      f.refAssign = [](void* p, Object* o) { return static_cast<T*>(p)->Rebind(o); };
      f.refGet = [](const void* p) { return static_cast<const T*>(p)->GetObject(); };
    } else if constexpr (IsVector<T>::value) {
      using E = typename T::value_type;
      f.kind = FieldKind::List;
      f.element = &FieldTypeOf<E>();
      f.typeName = "List<" + f.element->typeName + ">";
      f.listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
      f.listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
      f.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else if constexpr (HasReflect<T>::value) {
      f.kind = FieldKind::Struct;
      f.structInfo = &StructInfoOf<T>();
      f.typeName = f.structInfo->name;
    } else {
      static_assert(sizeof(T) == 0, "this field type has no field table entry");
    }
    return f;
  }();
  return ft;
}

template <class C>
struct TypeBuilder {
  explicit TypeBuilder(TypeInfo& t) : info(t) {}
  TypeInfo& info;

  // A scene-data field: the data must give it.
  template <class F, class B>
  FieldInfo& Field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    FieldInfo fi;
    fi.name = std::move(name);
    fi.type = &FieldTypeOf<F>();
    fi.address = [member](void* o) -> void* { return &(static_cast<C*>(o)->*member); };
    info.fields.push_back(std::move(fi));
    return info.fields.back();
  }
  // A field with a default in code: the data may leave it out.
  template <class F, class B>
  FieldInfo& Default(std::string name, F B::*member) {
    return Field(std::move(name), member).WithDefault();
  }
  template <class G, class S>
  void Property(std::string name, G getter, S setter) {
    using V = std::decay_t<std::invoke_result_t<G, C*>>;
    PropertyInfo p;
    p.name = std::move(name);
    p.type = &FieldTypeOf<V>();
    p.makeValue = [] { return std::static_pointer_cast<void>(std::make_shared<V>()); };
    p.get = [getter](void* o, void* out) { *static_cast<V*>(out) = std::invoke(getter, static_cast<C*>(o)); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>)
      p.set = [setter](void* o, const void* in) { std::invoke(setter, static_cast<C*>(o), *static_cast<const V*>(in)); };
    info.properties.push_back(std::move(p));
  }
  template <class G>
  void ReadOnly(std::string name, G getter) {
    Property(std::move(name), getter, nullptr);
  }
  template <class R, class B>
  void Method(std::string name, R (B::*fn)()) {
    MethodInfo m;
    m.name = std::move(name);
    m.invoke = [fn](void* o, const MethodArg&) { (static_cast<C*>(o)->*fn)(); };
    info.methods.push_back(std::move(m));
  }
  template <class R, class B, class A>
  void Method(std::string name, R (B::*fn)(A)) {
    using Arg = std::decay_t<A>;
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (std::is_same_v<Arg, bool>) {
      m.argKind = MethodArg::Kind::Bool;
      m.invoke = [fn](void* o, const MethodArg& a) { (static_cast<C*>(o)->*fn)(a.b); };
    } else if constexpr (std::is_same_v<Arg, int>) {
      m.argKind = MethodArg::Kind::Int;
      m.invoke = [fn](void* o, const MethodArg& a) { (static_cast<C*>(o)->*fn)(a.i); };
    } else if constexpr (std::is_same_v<Arg, float>) {
      m.argKind = MethodArg::Kind::Float;
      m.invoke = [fn](void* o, const MethodArg& a) { (static_cast<C*>(o)->*fn)(a.f); };
    } else if constexpr (std::is_same_v<Arg, std::string>) {
      m.argKind = MethodArg::Kind::String;
      m.invoke = [fn](void* o, const MethodArg& a) { (static_cast<C*>(o)->*fn)(a.s); };
    } else if constexpr (std::is_enum_v<Arg>) {
      m.argKind = MethodArg::Kind::Int;
      m.invoke = [fn](void* o, const MethodArg& a) { (static_cast<C*>(o)->*fn)(static_cast<Arg>(a.i)); };
    } else if constexpr (std::is_pointer_v<Arg> && std::is_base_of_v<Object, std::remove_pointer_t<Arg>>) {
      using P = std::remove_pointer_t<Arg>;
      m.argKind = MethodArg::Kind::Object;
      if constexpr (HasStaticTypeName<P>::value) m.argTypeName = std::string(P::StaticTypeName());
      m.invoke = [fn](void* o, const MethodArg& a) { (static_cast<C*>(o)->*fn)(dynamic_cast<P*>(a.o)); };
    } else {
      static_assert(sizeof(Arg) == 0, "methods called by name take none or one simple argument");
    }
    info.methods.push_back(std::move(m));
  }
};

template <class S>
const TypeInfo& StructInfoOf() {
  static const TypeInfo* info = [] {
    auto t = std::make_unique<TypeInfo>();
    if constexpr (HasStaticTypeName<S>::value) t->name = std::string(S::StaticTypeName());
    else t->name = typeid(S).name();
    t->createRecord = [] { return std::static_pointer_cast<void>(std::make_shared<S>()); };
    TypeBuilder<S> b(*t);
    S::Reflect(b);
    TypeInfo* raw = t.get();
    TypeRegistry::Get().Add(std::move(t));
    return raw;
  }();
  return *info;
}

template <class C>
const TypeInfo& RegisterComponentType() {
  static const TypeInfo* info = [] {
    auto t = std::make_unique<TypeInfo>();
    t->name = std::string(C::StaticTypeName());
    if constexpr (!std::is_abstract_v<C>) t->createComponent = [] { return std::unique_ptr<Component>(new C()); };
    t->fromComponent = [](Component* c) -> void* { return dynamic_cast<C*>(c); };
    t->isInstance = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
    if constexpr (HasReflect<C>::value) {
      TypeBuilder<C> b(*t);
      C::Reflect(b);
    }
    TypeInfo* raw = t.get();
    TypeRegistry::Get().Add(std::move(t));
    return raw;
  }();
  return *info;
}

// Field values as console text: numbers, "x y z" vectors, enum names, object paths.
namespace FieldText {
std::string Format(const FieldType& t, const void* value);
bool Parse(const FieldType& t, void* value, std::string_view text, std::string* error = nullptr);
}  // namespace FieldText

}  // namespace nk

#define NK_REGISTER_COMPONENT(T) \
  static const ::nk::TypeInfo& nk_registered_##T [[maybe_unused]] = ::nk::RegisterComponentType<T>();

// NK_DESCRIBE_ENUM(E, A, B, C) names the values of enum E for data files and the console.
#define NK_ENUM_ENTRY(E, v) {#v, static_cast<int>(E::v)},
#define NK_PP_EXPAND(x) x
#define NK_PP_NARG(...) NK_PP_EXPAND(NK_PP_ARG_N(__VA_ARGS__, 64, 63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1))
#define NK_PP_ARG_N(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, N, ...) N
#define NK_PP_CAT(a, b) NK_PP_CAT_(a, b)
#define NK_PP_CAT_(a, b) a##b
#define NK_FE_1(E, x) NK_ENUM_ENTRY(E, x)
#define NK_FE_2(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_1(E, __VA_ARGS__))
#define NK_FE_3(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_2(E, __VA_ARGS__))
#define NK_FE_4(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_3(E, __VA_ARGS__))
#define NK_FE_5(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_4(E, __VA_ARGS__))
#define NK_FE_6(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_5(E, __VA_ARGS__))
#define NK_FE_7(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_6(E, __VA_ARGS__))
#define NK_FE_8(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_7(E, __VA_ARGS__))
#define NK_FE_9(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_8(E, __VA_ARGS__))
#define NK_FE_10(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_9(E, __VA_ARGS__))
#define NK_FE_11(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_10(E, __VA_ARGS__))
#define NK_FE_12(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_11(E, __VA_ARGS__))
#define NK_FE_13(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_12(E, __VA_ARGS__))
#define NK_FE_14(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_13(E, __VA_ARGS__))
#define NK_FE_15(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_14(E, __VA_ARGS__))
#define NK_FE_16(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_15(E, __VA_ARGS__))
#define NK_FE_17(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_16(E, __VA_ARGS__))
#define NK_FE_18(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_17(E, __VA_ARGS__))
#define NK_FE_19(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_18(E, __VA_ARGS__))
#define NK_FE_20(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_19(E, __VA_ARGS__))
#define NK_FE_21(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_20(E, __VA_ARGS__))
#define NK_FE_22(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_21(E, __VA_ARGS__))
#define NK_FE_23(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_22(E, __VA_ARGS__))
#define NK_FE_24(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_23(E, __VA_ARGS__))
#define NK_FE_25(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_24(E, __VA_ARGS__))
#define NK_FE_26(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_25(E, __VA_ARGS__))
#define NK_FE_27(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_26(E, __VA_ARGS__))
#define NK_FE_28(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_27(E, __VA_ARGS__))
#define NK_FE_29(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_28(E, __VA_ARGS__))
#define NK_FE_30(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_29(E, __VA_ARGS__))
#define NK_FE_31(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_30(E, __VA_ARGS__))
#define NK_FE_32(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_31(E, __VA_ARGS__))
#define NK_FE_33(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_32(E, __VA_ARGS__))
#define NK_FE_34(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_33(E, __VA_ARGS__))
#define NK_FE_35(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_34(E, __VA_ARGS__))
#define NK_FE_36(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_35(E, __VA_ARGS__))
#define NK_FE_37(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_36(E, __VA_ARGS__))
#define NK_FE_38(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_37(E, __VA_ARGS__))
#define NK_FE_39(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_38(E, __VA_ARGS__))
#define NK_FE_40(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_39(E, __VA_ARGS__))
#define NK_FE_41(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_40(E, __VA_ARGS__))
#define NK_FE_42(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_41(E, __VA_ARGS__))
#define NK_FE_43(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_42(E, __VA_ARGS__))
#define NK_FE_44(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_43(E, __VA_ARGS__))
#define NK_FE_45(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_44(E, __VA_ARGS__))
#define NK_FE_46(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_45(E, __VA_ARGS__))
#define NK_FE_47(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_46(E, __VA_ARGS__))
#define NK_FE_48(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_47(E, __VA_ARGS__))
#define NK_FE_49(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_48(E, __VA_ARGS__))
#define NK_FE_50(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_49(E, __VA_ARGS__))
#define NK_FE_51(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_50(E, __VA_ARGS__))
#define NK_FE_52(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_51(E, __VA_ARGS__))
#define NK_FE_53(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_52(E, __VA_ARGS__))
#define NK_FE_54(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_53(E, __VA_ARGS__))
#define NK_FE_55(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_54(E, __VA_ARGS__))
#define NK_FE_56(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_55(E, __VA_ARGS__))
#define NK_FE_57(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_56(E, __VA_ARGS__))
#define NK_FE_58(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_57(E, __VA_ARGS__))
#define NK_FE_59(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_58(E, __VA_ARGS__))
#define NK_FE_60(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_59(E, __VA_ARGS__))
#define NK_FE_61(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_60(E, __VA_ARGS__))
#define NK_FE_62(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_61(E, __VA_ARGS__))
#define NK_FE_63(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_62(E, __VA_ARGS__))
#define NK_FE_64(E, x, ...) NK_ENUM_ENTRY(E, x) NK_PP_EXPAND(NK_FE_63(E, __VA_ARGS__))
#define NK_DESCRIBE_ENUM(E, ...)                                                        \
  [[maybe_unused]] inline const ::nk::EnumInfo& NkDescribeEnum(E*) {                    \
    static const ::nk::EnumInfo info{#E, {NK_PP_EXPAND(NK_PP_CAT(NK_FE_, NK_PP_NARG(__VA_ARGS__))(E, __VA_ARGS__))}}; \
    return info;                                                                        \
  }
