// CStrPP: the support library's string.
//
// Holds single-byte ISO 8859-1 text exactly as given, byte for byte; no
// character set conversion ever happens here. Messages, names and paths of
// the module are built with it.
#pragma once

#include <string>
#include <utility>

class CStrPP {
public:
    CStrPP() = default;
    CStrPP(const char* text) : text_(text ? text : "") {}  // NOLINT: implicit by design
    explicit CStrPP(std::string bytes) : text_(std::move(bytes)) {}
    CStrPP(const CStrPP&) = default;
    CStrPP(CStrPP&&) noexcept = default;
    ~CStrPP() = default;

    CStrPP& operator=(const CStrPP&) = default;
    CStrPP& operator=(CStrPP&&) noexcept = default;
    CStrPP& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }

    void AddStr(const char* text) { text_ += text ? text : ""; }
    void AddStr(const CStrPP& text) { text_ += text.text_; }

    // The first `count` bytes; a negative count gives the empty string and a
    // count past the end the whole string.
    CStrPP Left(int count) const;
    // Position of the last occurrence of `c`, or -1.
    int FindLast(char c) const;
    int Length() const { return static_cast<int>(text_.size()); }
    const char* ptr() const { return text_.c_str(); }

    const std::string& bytes() const { return text_; }

private:
    std::string text_;
};

CStrPP operator+(const CStrPP& left, const CStrPP& right);
CStrPP operator+(const CStrPP& left, const char* right);
CStrPP operator+(const char* left, const CStrPP& right);
bool operator==(const CStrPP& left, const char* right);
bool operator!=(const CStrPP& left, const char* right);
bool operator==(const CStrPP& left, const CStrPP& right);
bool operator!=(const CStrPP& left, const CStrPP& right);
