/*
 * Implements CStrPP's prefix, search, concatenation and comparison on its held bytes.
 * Concatenation copies the left operand and appends the right by AddStr, and a null const char* on
 * either side acts as the empty string.
 */
#include "support/strpp.h"

CStrPP CStrPP::Left(int count) const {
    if (count <= 0) return CStrPP();
    // substr clamps a count past the end, so Left(10) of "abc" is "abc".
    return CStrPP(text_.substr(0, static_cast<std::size_t>(count)));
}

int CStrPP::FindLast(char c) const {
    auto at = text_.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CStrPP operator+(const CStrPP& left, const CStrPP& right) {
    CStrPP result(left);
    result.AddStr(right);
    return result;
}
CStrPP operator+(const CStrPP& left, const char* right) {
    CStrPP result(left);
    result.AddStr(right);
    return result;
}
CStrPP operator+(const char* left, const CStrPP& right) {
    CStrPP result(left);
    result.AddStr(right);
    return result;
}
bool operator==(const CStrPP& left, const char* right) { return left.bytes() == (right ? right : ""); }
bool operator!=(const CStrPP& left, const char* right) { return !(left == right); }
bool operator==(const CStrPP& left, const CStrPP& right) { return left.bytes() == right.bytes(); }
bool operator!=(const CStrPP& left, const CStrPP& right) { return !(left == right); }
