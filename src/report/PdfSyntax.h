#pragma once

// The pieces of PDF syntax the writer is made of: numbers written without
// locale, exponents or allocation, strings, and a growing buffer that every
// piece is written into. Each piece reserves the room it can take before it
// writes, so no write can pass the end of the buffer.

#include <QByteArray>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace report::pdf {

// The most characters formatInt() and formatReal() write.
constexpr size_t kMaxNumber = 20;

// At most kMaxNumber characters, at `o`; returns the end of what it wrote.
inline char *formatInt(char *o, long long v)
{
    char tmp[20];
    int i = 20;
    unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        tmp[--i] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *o++ = '-';
    std::memcpy(o, tmp + i, size_t(20 - i));
    return o + (20 - i);
}

// Rounds half away from zero; `v` is well within the range of long long.
inline long long roundToInt(double v)
{
    return static_cast<long long>(v < 0 ? v - 0.5 : v + 0.5);
}

// `v` rounded to `decimals` (0 to 8) places, without trailing zeros; values
// beyond +-1e9 are taken as that. At most kMaxNumber characters (a sign, ten
// digits, a point and eight decimals), at `o`; returns the end.
inline char *formatReal(char *o, double v, int decimals)
{
    static const double scale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    static const long long iscale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    decimals = std::clamp(decimals, 0, 8);
    if (!std::isfinite(v))
        v = 0;
    v = std::clamp(v, -1e9, 1e9);
    long long q = roundToInt(v * scale[decimals]);
    if (q == 0) {
        *o++ = '0';
        return o;
    }
    if (q < 0) {
        *o++ = '-';
        q = -q;
    }
    o = formatInt(o, q / iscale[decimals]);
    long long frac = q % iscale[decimals];
    if (frac == 0)
        return o;
    o[0] = '.';
    int n = decimals;
    for (int i = n; i >= 1; --i) {
        o[i] = char('0' + frac % 10);
        frac /= 10;
    }
    while (o[n] == '0')
        --n;
    return o + n + 1;
}

// PDF syntax gathered in memory. Its memory is kept when it is cleared.
class Bytes
{
public:
    Bytes() = default;
    ~Bytes() { std::free(m_data); }
    Bytes(const Bytes &) = delete;
    Bytes &operator=(const Bytes &) = delete;

    const char *data() const { return m_data; }
    size_t size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void clear() { m_size = 0; }
    QByteArray toByteArray() const { return QByteArray(m_data, qsizetype(m_size)); }

    void put(char c)
    {
        reserve(1);
        m_data[m_size++] = c;
    }
    void put(const char *p, size_t n)
    {
        if (n == 0) // `p` may be null then
            return;
        reserve(n);
        std::memcpy(m_data + m_size, p, n);
        m_size += n;
    }
    void put(const QByteArray &b) { put(b.constData(), size_t(b.size())); }
    void put(const Bytes &b) { put(b.data(), b.size()); }
    template <size_t N>
    void lit(const char (&p)[N])
    {
        put(p, N - 1);
    }
    void sp() { put(' '); }

    void num(long long v)
    {
        reserve(kMaxNumber);
        m_size = size_t(formatInt(m_data + m_size, v) - m_data);
    }
    void real(double v, int decimals = 2)
    {
        reserve(kMaxNumber);
        m_size = size_t(formatReal(m_data + m_size, v, decimals) - m_data);
    }
    void ref(int object)
    {
        num(object);
        lit(" 0 R");
    }
    // Four hexadecimal digits of the low 16 bits of `v`.
    void hex4(unsigned v)
    {
        static const char hex[] = "0123456789ABCDEF";
        const char out[4] = {hex[(v >> 12) & 0xf], hex[(v >> 8) & 0xf], hex[(v >> 4) & 0xf], hex[v & 0xf]};
        put(out, 4);
    }
    void hex2(unsigned v)
    {
        static const char hex[] = "0123456789ABCDEF";
        const char out[2] = {hex[(v >> 4) & 0xf], hex[v & 0xf]};
        put(out, 2);
    }
    // A byte inside a literal string, escaped where it must be.
    void stringByte(unsigned char c)
    {
        reserve(2);
        if (c == '(' || c == ')' || c == '\\') {
            m_data[m_size++] = '\\';
            m_data[m_size++] = char(c);
        } else if (c == '\r') {
            m_data[m_size++] = '\\';
            m_data[m_size++] = 'r';
        } else {
            m_data[m_size++] = char(c);
        }
    }
    // `text` as UTF-16BE in hex, without brackets or byte order mark. Half
    // a surrogate pair is no character: it is written as U+FFFD, so that
    // readers do not pair it with the unit after it.
    void utf16Hex(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                hex4(c.unicode());
                hex4(text.at(++i).unicode());
            } else {
                hex4(c.isSurrogate() ? 0xfffd : c.unicode());
            }
        }
    }
    // A text string: UTF-16BE with its byte order mark, in hex.
    void textString(QStringView text)
    {
        lit("<FEFF");
        utf16Hex(text);
        put('>');
    }

private:
    void reserve(size_t n)
    {
        if (m_capacity - m_size < n)
            grow(n);
    }
    void grow(size_t n)
    {
        const size_t capacity = std::max(m_size + n, 2 * m_capacity + 4096);
        char *data = static_cast<char *>(std::realloc(m_data, capacity));
        if (!data)
            throw std::bad_alloc();
        m_data = data;
        m_capacity = capacity;
    }

    char *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace report::pdf
