// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 against the published test
// vectors, through the calling sequence the master key uses.

#include "hmac.h"
#include "pbkdf2.h"
#include "sha256.h"

#include <QtTest>

namespace {

// Gives lower-case hex, two digits per byte, which is the form of the expected values in the
// tables.
QByteArray hex(const std::vector<unsigned char>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toHex();
}

// Computes one code over the whole data with a freshly built hmac and returns it as hex, so the
// results can be compared as text.
QByteArray hmacOf(const QByteArray& key, const QByteArray& data)
{
    // The length is passed along because keys here may contain zero bytes, at which a string built
    // from the pointer alone would end.
    const std::string keyBytes(key.constData(), std::size_t(key.size()));
    // The hash may go once the keyed hash is built.
    std::unique_ptr<hmac> mac;
    {
        sha256 hash;
        mac = std::make_unique<hmac>(hash, keyBytes);
    }
    // By now the sha256 object is destroyed, so the hmac has to work from state of its own.
    mac->update(data.constData(), std::size_t(data.size()));
    return hex(mac->final());
}

} // namespace

// Vectors from data tables go through update() and final() of sha256 and hmac, and through
// pbkdf2() with an hmac keyed by the password. Further tests cover what single vectors miss: reuse
// after final(), input in pieces, keys around the block size and a refused iteration count.
class TestCryptoPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void sha256Digests_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray()
                               << QByteArray(
                                      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray(
                                    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        // The message has 56 bytes. With the padding byte and the 8-byte length that makes 65, one
        // more than a block holds, so the padding spills into a second block.
        QTest::newRow("two blocks")
            << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
            << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    }
    void sha256Digests()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, digest);
        sha256 hash;
        // HMAC depends on both sizes: the block size decides when a key is hashed first, and the
        // digest size is the length of the code.
        QCOMPARE(hash.digest_size(), std::size_t(32));
        QCOMPARE(hash.block_size(), std::size_t(64));
        hash.update(message.constData(), std::size_t(message.size()));
        QCOMPARE(hex(hash.final()), digest);
        // It starts afresh after a digest.
        hash.update(message.constData(), std::size_t(message.size()));
        QCOMPARE(hex(hash.final()), digest);
    }

    // RFC 4231, test cases 1 to 7, and an empty key.
    void hmacVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("mac");
        QTest::newRow("case 1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                                << QByteArray(
                                       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
        QTest::newRow("case 2: key shorter than the output")
            << QByteArray("Jefe") << QByteArray("what do ya want for nothing?")
            << QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
        QTest::newRow("case 3") << QByteArray(20, '\xaa') << QByteArray(50, '\xdd')
                                << QByteArray(
                                       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe");
        QTest::newRow("case 4") << QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819")
                                << QByteArray(50, '\xcd')
                                << QByteArray(
                                       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b");
        // The expected value is 32 hex digits, or 16 bytes, because this case is defined on a
        // truncated code.
        QTest::newRow("case 5, first 128 bits")
            << QByteArray(20, '\x0c') << QByteArray("Test With Truncation")
            << QByteArray("a3b6167473100ee06e0c796c2955552b");
        QTest::newRow("case 6: key over 64 bytes")
            << QByteArray(131, '\xaa') << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
            << QByteArray("60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
        QTest::newRow("case 7: key and data over 64 bytes")
            << QByteArray(131, '\xaa')
            << QByteArray("This is a test using a larger than block-size key and a larger than block-size "
                          "data. The key "
                          "needs to be hashed before being used by the HMAC algorithm.")
            << QByteArray("9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2");
        // An empty key is valid: HMAC pads it with zeros to a full block.
        QTest::newRow("empty key and data")
            << QByteArray() << QByteArray()
            << QByteArray("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    }
    void hmacVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, mac);
        // left() cuts to the length of the expected hex text: 32 digits for case 5, and the full
        // 64 for the other rows.
        QCOMPARE(hmacOf(key, data).left(mac.size()), mac);
    }

    // A key over the 64-byte block counts as its digest; one of exactly 64
    // bytes is used as it is.
    void longKeysAreHashedFirst_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("sameAsDigest");
        // The boundary itself: a key of 64 bytes fills the block exactly, so replacing it by its
        // digest must give a different code.
        QTest::newRow("64 bytes") << 64 << false;
        QTest::newRow("65 bytes") << 65 << true;
        QTest::newRow("200 bytes") << 200 << true;
    }
    void longKeysAreHashedFirst()
    {
        QFETCH(int, length);
        QFETCH(bool, sameAsDigest);
        QByteArray key(length, '\0');
        // The pattern wraps at 256 and reaches a zero byte at index 73 (73 * 7 + 1 = 512). The
        // 200-byte key therefore also checks that nothing stops at a zero.
        for (int i = 0; i < length; ++i)
            key[i] = char(i * 7 + 1);
        sha256 hash;
        hash.update(key.constData(), std::size_t(key.size()));
        // hex() gave text, so fromHex() turns it back into the 32 raw bytes that HMAC uses in
        // place of a long key.
        const QByteArray digestKey = QByteArray::fromHex(hex(hash.final()));
        const QByteArray data("message");
        // Compares the outcome of the comparison with the flag, so that the 64-byte row demands
        // different codes and the longer ones equal codes.
        QCOMPARE(hmacOf(key, data) == hmacOf(digestKey, data), sameAsDigest);
    }

    void hmacStartsAfreshAfterEachCode()
    {
        // The temporary sha256 is gone at the end of this statement, while the hmac is used
        // throughout the test.
        hmac mac(sha256(), "Jefe");
        const std::string data = "what do ya want for nothing?";
        mac.update(data.data(), data.size());
        const QByteArray first = hex(mac.final());
        // The same 28 bytes in pieces of 10 and 18 must give the first code again. This shows both
        // that final() restored the keyed start and that the split of the input does not matter.
        mac.update(data.data(), 10);
        mac.update(data.data() + 10, data.size() - 10);
        QCOMPARE(hex(mac.final()), first);
        QCOMPARE(mac.digest_size(), std::size_t(32));
    }

    // RFC 7914, section 11 (PBKDF2-HMAC-SHA-256), and an output cut short
    // within its block.
    void pbkdf2Vectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("derived");
        // The 128 hex digits are 64 bytes, two blocks of 32. The second block has its own block
        // number, so a counter that stands still would show here.
        QTest::newRow("passwd, salt, 1")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("Password, NaCl, 80000")
            << QByteArray("Password") << QByteArray("NaCl") << 80000
            << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                          "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
        // 20 bytes end inside the first block. They must equal the start of the first row's
        // output, since cutting does not change the bytes before the cut.
        QTest::newRow("first 20 bytes of one block")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray("55ac046e56e3089fec1691c22544b605f9418521");
    }
    void pbkdf2Vectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, derived);
        // In PBKDF2 the password is the HMAC key, so it is set once here, and pbkdf2() receives
        // only the salt and the count.
        hmac prf(sha256(), password.toStdString());
        // Two hex digits make a byte, so the expected text sets the requested length: 128 digits
        // ask for 64 bytes, 40 for 20.
        std::vector<unsigned char> out(std::size_t(derived.size() / 2), 0);
        QVERIFY(pbkdf2(prf, reinterpret_cast<const unsigned char*>(salt.constData()),
                       std::size_t(salt.size()), iterations, out.data(), out.size()));
        QCOMPARE(hex(out), derived);
    }

    void pbkdf2RefusesNoIterations()
    {
        hmac prf(sha256(), "p");
        unsigned char out[32] = {0};
        // A count of zero has no defined result. The refusal comes as false, so a caller must
        // check the result before using the buffer.
        QVERIFY(!pbkdf2(prf, reinterpret_cast<const unsigned char*>("salt"), 4, 0, out, sizeof out));
    }
};

QTEST_GUILESS_MAIN(TestCryptoPrimitives)
#include "tst_crypto_primitives.moc"
