/*
 * Maps the two papers to their dialog names, page layouts, print-system media keywords and sheet
 * sizes, using the CUPS PWG media tables to read media names.
 */
#include "platform/printing/Paper.h"

#include <QMarginsF>
#include <QPageSize>
#include <cstdlib>
#include <cups/cups.h>

namespace Papers {

QString name(Paper paper)
{
    return paper == Paper::Letter ? QStringLiteral("Letter") : QStringLiteral("A4");
}

QPageLayout page(Paper paper)
{
    return QPageLayout(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

QByteArray media(Paper paper)
{
    return paper == Paper::Letter ? QByteArrayLiteral("na_letter_8.5x11in") : QByteArrayLiteral("iso_a4_210x297mm");
}

std::optional<Paper> ofMedia(const QByteArray& media)
{
    const char* name = media.constData();
    // The name is tried as a PWG name, then a PPD name, then a legacy name; the first match's size
    // decides.
    pwg_media_t* found = pwgMediaForPWG(name);
    if (!found)
        found = pwgMediaForPPD(name);
    if (!found)
        found = pwgMediaForLegacy(name);
    if (!found)
        return std::nullopt;
    return ofSize(found->width, found->length);
}

std::optional<Paper> ofSize(int width, int length)
{
    // Within a millimetre: drivers round the sheet to their own units.
    auto is = [width, length](int w, int l) { return std::abs(width - w) <= 100 && std::abs(length - l) <= 100; };
    // Sizes are in hundredths of a millimetre: 21050 by 29650 is still A4, while 21120 by 29700 is
    // not.
    if (is(21000, 29700))
        return Paper::A4;
    if (is(21590, 27940))
        return Paper::Letter;
    return std::nullopt;
}

Paper ofLocale(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? Paper::Letter : Paper::A4;
}

}
