#pragma once

#include <QtTest>

#include "foundation/tn_json.h"

// Parses a fixture written as JSON text.
inline TNJson fixture(const char *text)
{
    auto j = TNJsonUtil::parse(QByteArray(text));
    if (!j)
        qFatal("fixture is not JSON: %s", text);
    return *j;
}

// Converts `input` with T::fromJson; when `expected` is empty the conversion must fail,
// otherwise it must succeed and T::toJson() must read `expected` (compact JSON, in order).
template <typename T>
void checkConversion(const QByteArray &input, const QByteArray &expected)
{
    QString error;
    const auto record = T::fromJson(fixture(input.constData()), &error);
    if (expected.isEmpty()) {
        QVERIFY2(!record, "conversion should fail");
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(record, qPrintable(error));
    QCOMPARE(TNJsonUtil::toText(record->toJson()), QString::fromUtf8(expected));
}
