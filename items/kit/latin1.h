// Compile-time conversion of source texts to ISO 8859-1.
//
// Every text the module hands to the support library is a single-byte
// Latin-1 string. Sources are kept readable UTF-8, so texts are written as
// u8"Mode autorisé"_l1: the literal is decoded at compile time and re-encoded
// as Latin-1 bytes in static storage. A character outside Latin-1 (or a
// malformed sequence) makes the conversion non-constant, which is a compile
// error, so a stray character can never reach the device's texts. The
// compiler's execution character set plays no part: u8 literals are UTF-8 by
// definition.
#pragma once

#include <cstddef>

namespace latin1 {

template <std::size_t N>
struct Utf8Literal {
    char8_t bytes[N]{};
    consteval Utf8Literal(const char8_t (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
};

template <std::size_t N>
struct Text {
    char bytes[N]{};
    std::size_t length = 0;
};

// Thrown only during constant evaluation: reaching it there is the error.
struct NotLatin1 {};

template <std::size_t N>
consteval Text<N> encode(const Utf8Literal<N>& in) {
    Text<N> out{};
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < N;) {
        unsigned c = in.bytes[i];
        if (c < 0x80) {
            out.bytes[o++] = static_cast<char>(c);
            i += 1;
        } else if ((c == 0xC2 || c == 0xC3) && i + 2 < N &&
                   (static_cast<unsigned>(in.bytes[i + 1]) & 0xC0) == 0x80) {
            unsigned code = ((c & 0x1F) << 6) | (static_cast<unsigned>(in.bytes[i + 1]) & 0x3F);
            out.bytes[o++] = static_cast<char>(static_cast<unsigned char>(code));
            i += 2;
        } else {
            throw NotLatin1{};  // outside Latin-1: not a constant expression
        }
    }
    out.bytes[o] = '\0';
    out.length = o;
    return out;
}

template <Utf8Literal S>
inline constexpr Text<sizeof(S.bytes)> storage = encode(S);

}  // namespace latin1

// u8"Grüße"_l1 -> const char* to the Latin-1 bytes "Gr\xFC\xDF" "e".
template <latin1::Utf8Literal S>
constexpr const char* operator""_l1() {
    return latin1::storage<S>.bytes;
}
