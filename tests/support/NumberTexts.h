#pragma once

// The texts every number entry and grid cell is tried with: those it must
// refuse (not finite, beyond the stored range, written with an exponent, no
// number at all) and those it reads, to four places and the same on both
// engines.

#include <QString>

#include <vector>

namespace axle::test {

inline const std::vector<QString> kRefusedNumberTexts{
    QStringLiteral("nan"),  QStringLiteral("NaN"),  QStringLiteral("inf"),   QStringLiteral("-inf"),
    QStringLiteral("infinity"), QStringLiteral("1e20"), QStringLiteral("1e-20"), QStringLiteral("-1E3"),
    QStringLiteral("100000000000000"), QStringLiteral("-100000000000000"), QStringLiteral("abc"), QStringLiteral("1.2.3"),
};

struct ReadNumberText {
    QString text;
    double value;
};

inline const std::vector<ReadNumberText> kReadNumberTexts{
    {QStringLiteral("12"), 12},
    {QStringLiteral(" 1,234.5 "), 1234.5},
    {QStringLiteral("1.23456"), 1.2346},
    {QStringLiteral("0.00000000000000000001"), 0},
    {QStringLiteral("99999999999999"), 99999999999999.0},
};

}  // namespace axle::test
