#pragma once
// Exact decimal numbers for money: a signed 128-bit count of 10^-10 units.
//
// Sums, differences and comparisons are exact; a product is exact while the two
// factors together carry at most ten decimals (amounts with four, quantities with four,
// rates and percentages with six), which covers every amount, quantity, exchange rate
// and tax rate the program computes with; beyond that, and in a quotient, the tenth
// decimal is rounded half away from zero. Rounding to fewer decimals (Rounded) is half
// away from zero on the exact value, so 2.345 gives 2.35 and -0.005 gives -0.01.
//
// Values arrive from the wire as double: FromDouble reads the shortest decimal text that
// gives the same double (the digits the value was written with), so 0.1 is exactly one
// tenth and no binary drift enters a sum. Header only, so that the reference server
// computes with the same type.
//
// Range: magnitudes up to 10^15 stay exact in products with factors up to 10^6.

#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <cmath>
#include <compare>
#include <cstdint>

namespace qiro {

class Decimal
{
public:
    using Units = __int128;
    static constexpr int Scale = 10;
    static constexpr Units One = 10000000000LL;

    constexpr Decimal() = default;
    constexpr Decimal(int value) : m_units(Units(value) * One) {}
    constexpr Decimal(long long value) : m_units(Units(value) * One) {}
    constexpr Decimal(long value) : m_units(Units(value) * One) {}

    static constexpr Decimal FromUnits(Units units)
    {
        Decimal d;
        d.m_units = units;
        return d;
    }
    constexpr Units units() const { return m_units; }

    // "-1234.5678", "1 234,5", "1e-3", "+7"; blanks are ignored and either "." or ","
    // is the decimal point. Digits past the tenth decimal round half away from zero.
    // Anything else gives 0 with *ok false.
    static Decimal FromString(QStringView text, bool *ok = nullptr)
    {
        bool good = false;
        const Decimal d = parse(text, good);
        if (ok)
            *ok = good;
        return good ? d : Decimal();
    }
    static Decimal FromDouble(double value)
    {
        if (!std::isfinite(value))
            return {};
        return FromString(QString::number(value, 'g', QLocale::FloatingPointShortest));
    }
    // A null or non-numeric variant reads as 0.
    template <typename Variant>
    static Decimal FromVariant(const Variant &v)
    {
        if (v.isNull())
            return {};
        if (v.typeId() == QMetaType::QString)
            return FromString(v.toString());
        return FromDouble(v.toDouble());
    }

    double ToDouble() const
    {
        // Through the text keeps the nearest double of the exact value.
        return ToString().toDouble();
    }

    // Fixed notation with "." as the point: with decimals >= 0 rounded to that many
    // places (half away from zero); -1 gives every digit needed, trailing zeros dropped.
    QString ToString(int decimals = -1) const
    {
        Decimal v = decimals >= 0 && decimals < Scale ? Rounded(decimals) : *this;
        Units u = v.m_units;
        const bool negative = u < 0;
        if (negative)
            u = -u;
        const Units whole = u / One;
        Units frac = u % One;
        QString digits;
        Units w = whole;
        do {
            digits.prepend(QChar(u'0' + int(w % 10)));
            w /= 10;
        } while (w > 0);
        QString fraction;
        for (int i = 0; i < Scale; ++i) {
            frac *= 10;
            fraction += QChar(u'0' + int(frac / One));
            frac %= One;
        }
        if (decimals < 0) {
            while (fraction.endsWith(u'0'))
                fraction.chop(1);
        } else {
            fraction = fraction.left(decimals);
        }
        // A value that rounds to zero has no sign: "0.00", never "-0.00".
        QString out = (negative ? QStringLiteral("-") : QString()) + digits;
        if (!fraction.isEmpty())
            out += u'.' + fraction;
        return out;
    }

    // Half away from zero at `decimals` places (0 to 10; negative: tens, hundreds).
    constexpr Decimal Rounded(int decimals) const
    {
        if (decimals >= Scale)
            return *this;
        Units step = 1;
        for (int i = decimals; i < Scale; ++i)
            step *= 10;
        const Units half = step / 2;
        Units q = (m_units < 0 ? -m_units : m_units);
        q = (q + half) / step * step;
        return FromUnits(m_units < 0 ? -q : q);
    }
    // Rounded toward zero at `decimals` places.
    constexpr Decimal Truncated(int decimals) const
    {
        if (decimals >= Scale)
            return *this;
        Units step = 1;
        for (int i = decimals; i < Scale; ++i)
            step *= 10;
        return FromUnits(m_units / step * step);
    }
    // The number of decimals needed to write the value exactly (0 to 10).
    constexpr int DecimalPlaces() const
    {
        Units u = m_units < 0 ? -m_units : m_units;
        int places = Scale;
        while (places > 0 && u % 10 == 0) {
            u /= 10;
            --places;
        }
        return places;
    }

    constexpr bool IsZero() const { return m_units == 0; }
    constexpr int Sign() const { return m_units > 0 ? 1 : (m_units < 0 ? -1 : 0); }
    constexpr Decimal Abs() const { return FromUnits(m_units < 0 ? -m_units : m_units); }

    constexpr Decimal operator-() const { return FromUnits(-m_units); }
    constexpr Decimal &operator+=(Decimal o)
    {
        m_units += o.m_units;
        return *this;
    }
    constexpr Decimal &operator-=(Decimal o)
    {
        m_units -= o.m_units;
        return *this;
    }
    friend constexpr Decimal operator+(Decimal a, Decimal b) { return FromUnits(a.m_units + b.m_units); }
    friend constexpr Decimal operator-(Decimal a, Decimal b) { return FromUnits(a.m_units - b.m_units); }
    friend constexpr Decimal operator*(Decimal a, Decimal b) { return FromUnits(divRound(a.m_units * b.m_units, One)); }
    // Division by 0 gives 0, as the program's conversions do with a rate of 0.
    friend constexpr Decimal operator/(Decimal a, Decimal b)
    {
        return b.m_units == 0 ? Decimal() : FromUnits(divRound(a.m_units * One, b.m_units));
    }
    constexpr Decimal &operator*=(Decimal o) { return *this = *this * o; }
    constexpr Decimal &operator/=(Decimal o) { return *this = *this / o; }
    friend constexpr bool operator==(Decimal a, Decimal b) { return a.m_units == b.m_units; }
    friend constexpr std::strong_ordering operator<=>(Decimal a, Decimal b) { return a.m_units <=> b.m_units; }

private:
    static constexpr Units divRound(Units n, Units d)
    {
        const bool negative = (n < 0) != (d < 0);
        Units an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
        Units q = an / ad;
        if ((an % ad) * 2 >= ad)
            ++q;
        return negative ? -q : q;
    }

    static Decimal parse(QStringView text, bool &good)
    {
        good = false;
        bool negative = false, any = false, point = false;
        Units mantissa = 0;
        int fracDigits = 0, exponent = 0;
        int extraDigit = -1; // the first digit past the precision, for rounding
        int i = 0;
        const int n = int(text.size());
        while (i < n && text[i].isSpace())
            ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            negative = text[i] == u'-';
            ++i;
        }
        for (; i < n; ++i) {
            const QChar c = text[i];
            if (c.isDigit()) {
                any = true;
                const int digit = c.digitValue();
                if (point && fracDigits >= Scale) {
                    if (extraDigit < 0)
                        extraDigit = digit;
                    continue;
                }
                if (mantissa > Units(1) << 100)
                    return {};
                mantissa = mantissa * 10 + digit;
                if (point)
                    ++fracDigits;
            } else if ((c == u'.' || c == u',') && !point) {
                point = true;
            } else if (c.isSpace() || c == QChar(0xA0)) {
                continue;
            } else if ((c == u'e' || c == u'E') && any) {
                bool ok = false;
                exponent = text.mid(i + 1).toString().toInt(&ok);
                if (!ok || exponent > 30 || exponent < -30)
                    return {};
                break;
            } else {
                return {};
            }
        }
        if (!any)
            return {};
        // mantissa × 10^(exponent - fracDigits), kept at Scale decimals.
        int shift = Scale - fracDigits + exponent;
        Units u = mantissa;
        bool roundUp = extraDigit >= 5;
        if (shift >= 0) {
            for (int k = 0; k < shift; ++k) {
                if (u > (Units(1) << 120) / 10)
                    return {};
                u *= 10;
            }
            if (roundUp && exponent == 0)
                u += 1;
        } else {
            Units step = 1;
            for (int k = 0; k < -shift; ++k)
                step *= 10;
            const Units rest = u % step;
            u /= step;
            if (rest * 2 >= step)
                u += 1;
        }
        good = true;
        return FromUnits(negative ? -u : u);
    }

    Units m_units = 0;
};

} // namespace qiro
