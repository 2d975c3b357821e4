/*
 * Tests the locale-independent number readers pmDecimalValue, pmIntegerValue and pmStoredFloat.
 * The tables expect pmDecimalValue to read the longest leading decimal number after blanks, and to
 * give 0 when there is none or when the result is infinite, NaN or out of range. pmIntegerValue is
 * expected to stop at anything but a sign and digits, and pmStoredFloat to turn doubles outside
 * float range into 0.
 */
#include "telemetry/pmNumberText.h"

#include <QTest>

#include <cfloat>
#include <clocale>
#include <cstdlib>

// Runs under a French locale, where the C library reads "35.2" as 35: the
// telemetry number rule must not care.
class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(std::setlocale(LC_ALL, "fr_FR.UTF-8"), "the fr_FR.UTF-8 locale is missing (locales-all)");
        QCOMPARE(std::strtod("35.2", nullptr), 35.0); // the trap this rule avoids
    }

    void decimal_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << QByteArray("35.2") << 35.2;
        QTest::newRow("leading blanks") << QByteArray(" \t 35.2") << 35.2;
        // Reading stops at the first character that cannot extend the number, here the x after the
        // exponent.
        QTest::newRow("sign and exponent") << QByteArray("-1.5e2x") << -150.0;
        QTest::newRow("upper-case exponent") << QByteArray("+2E3") << 2000.0;
        QTest::newRow("point first") << QByteArray(".5") << 0.5;
        QTest::newRow("point last") << QByteArray("5.") << 5.0;
        QTest::newRow("lone point") << QByteArray(".") << 0.0;
        QTest::newRow("empty") << QByteArray("") << 0.0;
        QTest::newRow("letters") << QByteArray("abc") << 0.0;
        QTest::newRow("sign then blank") << QByteArray("- 5") << 0.0;
        // An exponent marker with no digits after it is not consumed, leaving 1.
        QTest::newRow("exponent without digits") << QByteArray("1e") << 1.0;
        QTest::newRow("exponent sign without digits") << QByteArray("1e+") << 1.0;
        QTest::newRow("comma stops") << QByteArray("35,2") << 35.0;
        QTest::newRow("second point stops") << QByteArray("1.2.3") << 1.2;
        QTest::newRow("checksum stops") << QByteArray("40*5A") << 40.0;
        // Hexadecimal is not understood: the 0 before the x is read and nothing after it.
        QTest::newRow("hexadecimal form") << QByteArray("0x1A") << 0.0;
        QTest::newRow("inf") << QByteArray("inf") << 0.0;
        QTest::newRow("nan") << QByteArray("nan") << 0.0;
        QTest::newRow("overflow") << QByteArray("1e400") << 0.0;
        QTest::newRow("negative overflow") << QByteArray("-1e400") << 0.0;
        // A result that underflows to zero gives 0, but a subnormal such as 1e-310 is kept.
        QTest::newRow("underflow") << QByteArray("1e-400") << 0.0;
        QTest::newRow("subnormal") << QByteArray("1e-310") << 1e-310;
        QTest::newRow("leading zeros") << QByteArray("00012.5000") << 12.5;
    }

    void decimal()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        // The view carries an explicit length, so the text needs no terminating zero.
        QCOMPARE(pmDecimalValue(std::string_view(text.constData(), size_t(text.size()))), value);
    }

    void integer_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qlonglong>("value");
        QTest::newRow("two digits") << QByteArray("25") << 25LL;
        QTest::newRow("negative") << QByteArray("-3") << -3LL;
        QTest::newRow("blank first") << QByteArray(" 7") << 7LL;
        QTest::newRow("point stops") << QByteArray("2.9") << 2LL;
        QTest::newRow("exponent stops") << QByteArray("2e3") << 2LL;
        QTest::newRow("none") << QByteArray("x1") << 0LL;
        // A value past 64 bits gives 0 rather than a clamped value.
        QTest::newRow("beyond 64 bits") << QByteArray("99999999999999999999") << 0LL;
    }

    void integer()
    {
        QFETCH(QByteArray, text);
        QFETCH(qlonglong, value);
        QCOMPARE(pmIntegerValue(std::string_view(text.constData(), size_t(text.size()))), value);
    }

    void storedFloat()
    {
        QCOMPARE(pmStoredFloat(1.5), 1.5f);
        QCOMPARE(pmStoredFloat(-3.0e38), -3.0e38f);
        // Doubles outside float range become 0, while FLT_MAX itself is kept.
        QCOMPARE(pmStoredFloat(1e39), 0.0f);
        QCOMPARE(pmStoredFloat(-1e300), 0.0f);
        QCOMPARE(pmStoredFloat(double(FLT_MAX)), FLT_MAX);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
