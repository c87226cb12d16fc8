/*
 * Converts between typed members and text, so that storage code can handle any listed class by
 * field name. A Field finds the member's address in the given object and switches on the exact
 * storage type, while the looser kind decides how text is read. Stores of another type are
 * converted through the number and text helpers here, which define the results for NaN, infinity
 * and out-of-range values. FieldTable keeps the fields sorted, and its lookup depends on that
 * order.
 */
#include "base/persistent/FieldTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace persistent {

std::string numberText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so it is written without a sign.
    if (value == 0)
        return "0";
    char buffer[400];
    const double magnitude = std::fabs(value);
    // The limits pick the notation: 0.000001 stays fixed, while 1e21 is written as "1e+21".
    const auto format = magnitude >= 1e-6 && magnitude < 1e21 ? std::chars_format::fixed : std::chars_format::scientific;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    std::string text(buffer, result.ptr);
    // "1e-07" reads as "1e-7", as script languages write it.
    if (auto e = text.find('e'); e != std::string::npos) {
        // Skips the "e" and the sign, then drops leading zeros but keeps at least one digit, so
        // "1e-07" loses one character and "1e+21" none.
        std::size_t digits = e + 2;
        while (digits + 1 < text.size() && text[digits] == '0')
            text.erase(digits, 1);
    }
    return text;
}

bool parseNumber(const std::string& text, double& value)
{
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')
        ++begin;
    if (!*begin)
        return false;
    char* end = nullptr;
    // strtod also accepts "NaN" and "Infinity", so the special texts of numberText read back.
    double parsed = std::strtod(begin, &end);
    if (end == begin)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')
        ++end;
    // Anything left after the number refuses the whole text: "12px" is no number, "12 " is.
    if (*end)
        return false;
    // Written only on success, so the caller's default survives a failed parse.
    value = parsed;
    return true;
}

uint32_t wrapToUint32(double value)
{
    if (!std::isfinite(value))
        return 0;
    // The remainder keeps the sign of the input, hence the correction below: 4294967297 gives 1,
    // and -1 stays -1 until 4294967296 is added, giving 4294967295.
    double whole = std::fmod(std::trunc(value), 4294967296.0);
    if (whole < 0)
        whole += 4294967296.0;
    return static_cast<uint32_t>(whole);
}

std::string persistentTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangled name is allocated with malloc, so it must go back through free. If demangling
    // fails, the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    auto at = full.rfind("::");
    return at == std::string::npos ? full : full.substr(at + 2);
}

namespace {

int64_t wrapToInt64(double value)
{
    if (!std::isfinite(value))
        return 0;
    double whole = std::trunc(value);
    // Casting a real outside the 64-bit range is undefined, so such values become 0 instead of
    // wrapping. The upper test includes 2^63, which does not fit; the lower one lets -2^63
    // through, which does.
    if (whole >= 9.2233720368547758e18 || whole < -9.2233720368547758e18)
        return 0;
    return static_cast<int64_t>(whole);
}

}

std::string Field::text(const Reflectable& object) const
{
    void* p = address(object);
    if (!p)
        return "";
    switch (_storage) {
    case Storage::Bool: return *static_cast<bool*>(p) ? "true" : "false";
    // The float is widened first and shows its digits as a double: 0.1f gives
    // "0.10000000149011612".
    case Storage::Float: return numberText(*static_cast<float*>(p));
    case Storage::Double: return numberText(*static_cast<double*>(p));
    case Storage::Int32: return std::to_string(*static_cast<int32_t*>(p));
    case Storage::Uint32: return std::to_string(*static_cast<uint32_t*>(p));
    case Storage::Int64: return std::to_string(*static_cast<int64_t*>(p));
    case Storage::Uint64: return std::to_string(*static_cast<uint64_t*>(p));
    case Storage::Text: return *static_cast<std::string*>(p);
    case Storage::Persistent: return "";
    }
    return "";
}

void Field::setBoolean(Reflectable& object, bool value) const
{
    if (_storage == Storage::Bool) {
        if (void* p = address(object))
            *static_cast<bool*>(p) = value;
    } else if (_storage == Storage::Text) {
        setString(object, value ? "true" : "false");
    } else {
        setNumber(object, value ? 1 : 0);
    }
}

void Field::setNumber(Reflectable& object, double value) const
{
    void* p = address(object);
    if (!p)
        return;
    switch (_storage) {
    // NaN differs from 0, so it needs its own test to count as false.
    case Storage::Bool: *static_cast<bool*>(p) = value != 0 && !std::isnan(value); break;
    case Storage::Float: *static_cast<float*>(p) = static_cast<float>(value); break;
    case Storage::Double: *static_cast<double*>(p) = value; break;
    // Going through the unsigned wrap keeps the cast defined for large reals: 3000000000 is stored
    // as -1294967296.
    case Storage::Int32: *static_cast<int32_t*>(p) = static_cast<int32_t>(wrapToUint32(value)); break;
    case Storage::Uint32: *static_cast<uint32_t*>(p) = wrapToUint32(value); break;
    case Storage::Int64: *static_cast<int64_t*>(p) = wrapToInt64(value); break;
    case Storage::Uint64: *static_cast<uint64_t*>(p) = static_cast<uint64_t>(wrapToInt64(value)); break;
    case Storage::Text: *static_cast<std::string*>(p) = numberText(value); break;
    case Storage::Persistent: break;
    }
}

void Field::setString(Reflectable& object, const std::string& value) const
{
    if (_storage == Storage::Text) {
        if (void* p = address(object))
            *static_cast<std::string*>(p) = value;
    } else {
        // This cannot loop back: setFromText calls setString only for the String kind, and that
        // kind always has Text storage, handled above.
        setFromText(object, value);
    }
}

void Field::setFromText(Reflectable& object, const std::string& text) const
{
    switch (_kind) {
    case FieldKind::Boolean:
        // Looser than the settings loader: "0" or "no" is true here.
        setBoolean(object, !text.empty() && text != "false");
        break;
    case FieldKind::Number:
    case FieldKind::Int:
    case FieldKind::Uint: {
        double value = 0;
        if (parseNumber(text, value))
            setNumber(object, value);
        break;
    }
    case FieldKind::String:
        setString(object, text);
        break;
    case FieldKind::Persistent:
        break;
    }
}

IXmlPersistent* Field::persistent(Reflectable& object) const
{
    // The accessor is set only for members derived from IXmlPersistent; for others it is empty and
    // must not be called.
    return _asPersistent ? _asPersistent(object) : nullptr;
}

const IXmlPersistent* Field::persistent(const Reflectable& object) const
{
    return _asPersistent ? _asPersistent(object) : nullptr;
}

FieldTable::FieldTable(std::initializer_list<Field> fields) : _fields(fields)
{
    sortFields();
}

FieldTable::FieldTable(const FieldTable& inherited, std::initializer_list<Field> own) : _fields(inherited._fields)
{
    // A subclass's own field of the same name takes the base's place.
    for (const Field& f : own) {
        // Replacing in place keeps one entry per inherited name, so the field is not saved twice
        // or found in its base form.
        auto same = std::find_if(_fields.begin(), _fields.end(), [&](const Field& g) { return g.name() == f.name(); });
        if (same != _fields.end())
            *same = f;
        else
            _fields.push_back(f);
    }
    sortFields();
}

void FieldTable::sortFields()
{
    // The binary search in find needs this order. Being stable, the sort leaves equal names in
    // listed order, and find returns the first.
    std::stable_sort(_fields.begin(), _fields.end(), [](const Field& a, const Field& b) { return a.name() < b.name(); });
}

const Field* FieldTable::find(const std::string& name) const
{
    auto it = std::lower_bound(_fields.begin(), _fields.end(), name,
        [](const Field& f, const std::string& n) { return f.name() < n; });
    // lower_bound stops at the first name not below the wanted one, which may be a different name,
    // so equality is tested too. The pointer refers into the table and is valid while the table
    // lives.
    return it != _fields.end() && it->name() == name ? &*it : nullptr;
}

}
