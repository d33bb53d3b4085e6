#pragma once
// Collects many small pieces of bytes in a buffer and hands them on in large
// blocks (to a file, or to a byte array), so that writing millions of short
// lines costs little more than copying them.
#include <QByteArray>
#include <QIODevice>
#include <cstring>
#include <functional>
#include <vector>

namespace qvn {

class ByteWriter {
public:
    // flush: receives each block; false stops the writing (see ok()).
    using Flush = std::function<bool(const char*, qsizetype)>;
    explicit ByteWriter(Flush flush, std::size_t capacity = std::size_t(1) << 20)
        : m_flush(std::move(flush)), m_buf(capacity)
    {
    }

    void put(const char* data, std::size_t n)
    {
        if (m_len + n > m_buf.size()) {
            flush();
            if (n > m_buf.size()) {
                m_ok = m_ok && m_flush(data, qsizetype(n));
                return;
            }
        }
        std::memcpy(m_buf.data() + m_len, data, n);
        m_len += n;
    }
    void put(const QByteArray& bytes) { put(bytes.constData(), std::size_t(bytes.size())); }
    void put(char c) { put(&c, 1); }

    // Hands on what is left; true when every block was taken.
    bool finish()
    {
        flush();
        return m_ok;
    }
    bool ok() const { return m_ok; }

    static Flush into(QByteArray& out)
    {
        return [&out](const char* d, qsizetype n) {
            out.append(d, n);
            return true;
        };
    }
    static Flush into(QIODevice& device)
    {
        return [&device](const char* d, qsizetype n) { return device.write(d, n) == n; };
    }

private:
    void flush()
    {
        if (m_len && m_ok)
            m_ok = m_flush(m_buf.data(), qsizetype(m_len));
        m_len = 0;
    }

    Flush m_flush;
    std::vector<char> m_buf;
    std::size_t m_len = 0;
    bool m_ok = true;
};

} // namespace qvn
