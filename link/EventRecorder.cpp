/*
 * Builds the tblOnline event of a code read from its packet, slot and code holder, turning each
 * decoded flag into a translated text and a number.
 */
#include "link/EventRecorder.h"

#include "core/Messages.h"
#include "link/CodeDecoding.h"
#include "platform/text/DateTimeText.h"
#include "platform/text/VbText.h"

OnlineEvent OnlineEventOf(const PacketRecord& packet, uint16_t slot, const std::optional<EmployeeWithCode>& holder)
{
    const CodeReadMeaning m = meaningOf(packet.Data);
    OnlineEvent e;
    e.Date_CR = DateTimeText::isoDate(packet.Received.date());
    e.Time_CR = DateTimeText::isoTime(packet.Received.time());
    // Unlike LastCode, the stored card number is trimmed and not padded.
    e.CardNum = VbText::trim(GetCardCode(packet.Data));
    e.sCard = m.card ? Translate(QStringLiteral("Card")) : Translate(QStringLiteral("PIN"));
    e.iCard = m.card ? 1 : 2;
    SetEventHolder(e, holder);
    e.sIn = m.out ? Translate(QStringLiteral("Out")) : Translate(QStringLiteral("In"));
    e.iIn = m.out ? 2 : 1;
    e.sDoor = m.opened ? Translate(QStringLiteral("Opened")) : Translate(QStringLiteral("Not Opened"));
    e.iDoor = m.opened ? 1 : 2;
    switch (m.reason) {
    case 1: e.sReason = Translate(QStringLiteral("Secure Mode")); break;
    case 2: e.sReason = Translate(QStringLiteral("Time Zones")); break;
    case 3: e.sReason = Translate(QStringLiteral("Unknown Code")); break;
    default: break;
    }
    // iReason and iLockStrike stay empty, and so are stored as null, when the read names none.
    if (m.reason != 0)
        e.iReason = m.reason;
    if (m.lockStrike != 0)
        e.iLockStrike = m.lockStrike;
    // NoSlot, 65535, is stored as -1.
    e.SlotNumber = static_cast<int16_t>(slot);
    return e;
}

void SetEventHolder(OnlineEvent& e, const std::optional<EmployeeWithCode>& holder)
{
    // A holder whose number is 0 or below keeps that number but is named "Unknown Employee" with
    // no picture; no holder at all gives -1.
    e.Employee_Number = holder ? holder->number : int16_t(-1);
    if (e.Employee_Number > 0) {
        e.Employee_Full_Name = QString::number(e.Employee_Number) + QStringLiteral("  ") + holder->name;
        e.EmpPictureFile = holder->pictureFile;
    } else {
        e.Employee_Full_Name = Translate(QStringLiteral("Unknown Employee"));
        e.EmpPictureFile.clear();
    }
}
