/*
 * Rewrites amounts and tax labels from their English form into the one used in Canadian French.
 * groupedAmount puts in commas first; frenchNumber and frenchAmount then swap the separators for
 * the locale's.
 */
#include "platform/FrenchForms.h"

#include <QLocale>

#include <string_view>
#include <utility>

namespace zarv {
namespace {

QLocale frenchLocale() {
    return QLocale(QLocale::French, QLocale::Canada);
}

} // namespace

QString groupedAmount(QString plain) {
    const qsizetype point = plain.indexOf(u'.');
    const qsizetype first = plain.startsWith(u'-') ? 1 : 0;
    // Working from the right keeps the positions still to come valid: "1234567.89" gets commas at
    // 4 and then 1, giving "1,234,567.89". Stopping above first avoids "-,123".
    for (qsizetype at = (point < 0 ? plain.size() : point) - 3; at > first; at -= 3)
        plain.insert(at, u',');
    return plain;
}

QString frenchNumber(const QString& grouped) {
    const QLocale locale = frenchLocale();
    QString shown;
    for (const QChar c : grouped)
        shown += c == u',' ? locale.groupSeparator() : c == u'.' ? locale.decimalPoint() : c;
    return shown;
}

QString frenchAmount(const QString& grouped) {
    return frenchNumber(grouped) + QChar(0x00A0) + u'$';
}

QString frenchTaxLabel(const std::string& label) {
    static constexpr std::pair<std::string_view, const char*> kNames[] = {
        {"G.S.T.", "TPS"}, {"H.S.T.", "TVH"}, {"Q.S.T.", "TVQ"},
        {"P.S.T.", "TVP"}, {"R.S.T.", "TVD"},
    };
    std::string name = label;
    QString rate;
    // The search starts ahead of the closing " %": in "Q.S.T. 9.975 %" it finds the blank at 6, so
    // the rate is the 5 characters from 7. The size test keeps the unsigned subtraction from
    // wrapping.
    const std::size_t blank =
        label.size() > 2 ? label.rfind(' ', label.size() - 3) : std::string::npos;
    if (label.ends_with(" %") && blank != std::string::npos) {
        name = label.substr(0, blank);
        rate = QString::fromStdString(label.substr(blank + 1, label.size() - blank - 3));
        rate.replace(u'.', frenchLocale().decimalPoint());
    }
    QString shown = QString::fromStdString(name);
    for (const auto& [english, inFrench] : kNames)
        if (name == english)
            shown = QString::fromUtf8(inFrench);
    return rate.isEmpty() ? shown : shown + QChar(0x00A0) + rate + QChar(0x00A0) + u'%';
}

} // namespace zarv
