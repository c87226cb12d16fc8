#pragma once
#include "base/persistent/IXmlPersistent.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace persistent {

// The explicit stand-in for reflection: a class that is copied to and from XML by
// field name (settings files, save entries, data-file rows) lists its public fields
// once, in a table of member pointers, and says which table is its own:
//
//     class MonsterPrefix : public persistent::Reflectable {
//     public:
//         unsigned maxLevel = 0;
//         std::string name;
//         static const persistent::FieldTable& fieldTable();
//         const persistent::FieldTable& fields() const override { return fieldTable(); }
//     };
//
//     const persistent::FieldTable& MonsterPrefix::fieldTable()
//     {
//         static const persistent::FieldTable table{
//             {"maxLevel", &MonsterPrefix::maxLevel},
//             {"name", &MonsterPrefix::name},
//         };
//         return table;
//     }
//
// A subclass builds on its base's table: FieldTable table{Base::fieldTable(), {...}}.
// Supported members: bool, double, float, int, unsigned, int64_t, std::string, and
// values derived from IXmlPersistent.

class Reflectable;

enum class FieldKind { Boolean, Number, Int, Uint, String, Persistent };

class Field {
public:
    template <class Owner, class Member>
    Field(std::string name, Member Owner::*member);

    const std::string& name() const { return _name; }
    FieldKind kind() const { return _kind; }
    // The short type name as records show it: "Boolean", "Number", "int", "uint",
    // "String", or the class name of a persistent value.
    const std::string& typeName() const { return _typeName; }

    // The value as text ("true"/"false", shortest number text, the text itself); the
    // empty text when the object is not of the table's class or the value is not text.
    std::string text(const Reflectable& object) const;
    // Typed stores; a whole-number member keeps the whole part of a real, wrapping
    // like a 32-bit number (unsigned: -1 gives 4294967295). A store of the wrong
    // kind converts: a number to a text field gives its text, and so on.
    void setBoolean(Reflectable& object, bool value) const;
    void setNumber(Reflectable& object, double value) const;
    void setString(Reflectable& object, const std::string& value) const;
    // The value itself when it is an IXmlPersistent, else null.
    IXmlPersistent* persistent(Reflectable& object) const;
    const IXmlPersistent* persistent(const Reflectable& object) const;

    // Converts `text` by the member's kind: Booleans are true unless the text is
    // empty or "false"; numbers parse as decimal text and an unreadable number leaves
    // the member as it is; texts are stored as they are. Persistent values are skipped.
    void setFromText(Reflectable& object, const std::string& text) const;

private:
    // The exact C++ type behind the kind, so the stores write the right width.
    enum class Storage { Bool, Float, Double, Int32, Uint32, Int64, Uint64, Text, Persistent };
    using Address = std::function<void*(const Reflectable&)>;

    void* address(const Reflectable& object) const { return _address(object); }

    std::string _name;
    FieldKind _kind;
    Storage _storage;
    std::string _typeName;
    Address _address;  // the member's address in the object, or null when it is not of the class
    std::function<IXmlPersistent*(const Reflectable&)> _asPersistent;

    template <class Member>
    static FieldKind kindOf();
    template <class Member>
    static std::string typeNameOf();
    template <class Member>
    static Storage storageOf();
};

// A class's fields, kept in name order (plain character codes: upper case first).
class FieldTable {
public:
    FieldTable(std::initializer_list<Field> fields);
    FieldTable(const FieldTable& inherited, std::initializer_list<Field> own);

    const std::vector<Field>& sorted() const { return _fields; }
    const Field* find(const std::string& name) const;

private:
    void sortFields();
    std::vector<Field> _fields;
};

// What every table-described class is.
class Reflectable {
public:
    virtual ~Reflectable() = default;
    virtual const FieldTable& fields() const = 0;
};

// Number text as the files hold it: the shortest decimal that reads back to the same
// value, whole numbers without a point, no exponent from 1e-6 up to 1e21.
std::string numberText(double value);
// Parses decimal text (blanks around it allowed); false when it is no number. Empty text is no number.
bool parseNumber(const std::string& text, double& value);
// A real taken as a 32-bit whole number: fraction dropped, wrapping modulo 2^32.
uint32_t wrapToUint32(double value);

// --- template part ---

template <class Member>
FieldKind Field::kindOf()
{
    if constexpr (std::is_same_v<Member, bool>)
        return FieldKind::Boolean;
    else if constexpr (std::is_floating_point_v<Member>)
        return FieldKind::Number;
    else if constexpr (std::is_integral_v<Member> && std::is_signed_v<Member>)
        return FieldKind::Int;
    else if constexpr (std::is_integral_v<Member>)
        return FieldKind::Uint;
    else if constexpr (std::is_same_v<Member, std::string>)
        return FieldKind::String;
    else {
        static_assert(std::is_base_of_v<IXmlPersistent, Member>, "unsupported field type");
        return FieldKind::Persistent;
    }
}

std::string persistentTypeName(const std::type_info& type);

template <class Member>
std::string Field::typeNameOf()
{
    switch (kindOf<Member>()) {
    case FieldKind::Boolean: return "Boolean";
    case FieldKind::Number: return "Number";
    case FieldKind::Int: return "int";
    case FieldKind::Uint: return "uint";
    case FieldKind::String: return "String";
    default: return persistentTypeName(typeid(Member));
    }
}

template <class Member>
Field::Storage Field::storageOf()
{
    if constexpr (std::is_same_v<Member, bool>)
        return Storage::Bool;
    else if constexpr (std::is_same_v<Member, float>)
        return Storage::Float;
    else if constexpr (std::is_same_v<Member, double>)
        return Storage::Double;
    else if constexpr (std::is_integral_v<Member>) {
        static_assert(sizeof(Member) == 4 || sizeof(Member) == 8, "use 32- or 64-bit whole numbers");
        if constexpr (std::is_signed_v<Member>)
            return sizeof(Member) == 4 ? Storage::Int32 : Storage::Int64;
        else
            return sizeof(Member) == 4 ? Storage::Uint32 : Storage::Uint64;
    } else if constexpr (std::is_same_v<Member, std::string>)
        return Storage::Text;
    else
        return Storage::Persistent;
}

template <class Owner, class Member>
Field::Field(std::string name, Member Owner::*member)
    : _name(std::move(name)), _kind(kindOf<Member>()), _storage(storageOf<Member>()), _typeName(typeNameOf<Member>())
{
    static_assert(std::is_base_of_v<Reflectable, Owner>, "a field's class must be Reflectable");
    _address = [member](const Reflectable& object) -> void* {
        auto* owner = dynamic_cast<const Owner*>(&object);
        return owner ? const_cast<void*>(static_cast<const void*>(&(owner->*member))) : nullptr;
    };
    if constexpr (std::is_base_of_v<IXmlPersistent, Member>) {
        _asPersistent = [member](const Reflectable& object) -> IXmlPersistent* {
            auto* owner = dynamic_cast<const Owner*>(&object);
            return owner ? const_cast<Member*>(&(owner->*member)) : nullptr;
        };
    }
}

}
