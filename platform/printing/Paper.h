#pragma once

#include <QByteArray>
#include <QLocale>
#include <QPageLayout>
#include <QString>
#include <optional>

// The sheets a printout is drawn on. The pages' layouts (46 body lines, the
// columns measured from their headings) fit both.
enum class Paper { A4, Letter };

namespace Papers {

// The name the print dialog shows: "A4", "Letter".
QString name(Paper paper);
// The paper with quarter-inch margins, as a desk printer has them.
QPageLayout page(Paper paper);
// The job's "media" option for a print system queue.
QByteArray media(Paper paper);
// The paper of a media name the print system gives (the IPP name, as
// "na_letter_8.5x11in", or the driver's, as "Letter"); none when it is
// neither of the two.
std::optional<Paper> ofMedia(const QByteArray& media);
// The paper of a sheet's width and length, in hundredths of a millimetre.
std::optional<Paper> ofSize(int width, int length);
// Letter where the locale measures in US units, A4 everywhere else.
Paper ofLocale(const QLocale& locale = QLocale());

}
