/*
 * Decides from a status number and an access mode which moves a repair is offered, how the buttons
 * are labelled and what is asked before a move. The targets are first set as for the administrator
 * and then cut down for everybody else. The targets and the from/to pairs of the questions belong
 * together: a pair without a question gives an empty text. No state is kept between calls.
 */
#include "interfaces/core/gweclaimstatus.h"

namespace qiro::interfaces {

TGweStatusButtons GweStatusButtons(int status, int accessMode)
{
    TGweStatusButtons b;
    const bool admin = accessMode == 1;
    switch (status) {
    case 0:
    case 1:
        b.upTo = 2;
        break;
    case 2:
        b.upTo = 3;
        b.downTo = 1;
        break;
    case 3:
        b.downTo = 2;
        break;
    case 4:
        b.upTo = 5;
        b.downTo = 3;
        break;
    case 5:
        b.downTo = 4;
        break;
    // An unknown status leaves both targets at -1.
    default:
        break;
    }
    // Every access mode but 1 is finished in this block, with downVisible and
    // closeWithoutGweVisible still false. At status 4, for example, the target 5 set above goes
    // back to -1 and the button is hidden.
    if (!admin) {
        b.upCaption = QStringLiteral("Odoslať importérovi");
        b.upVisible = status < 2;
        b.saveVisible = status < 2;
        if (!b.upVisible)
            b.upTo = -1;
        b.downTo = -1;
        return b;
    }
    b.saveVisible = true;
    b.upVisible = status == 0 || status == 1 || status == 2 || status == 4;
    b.downVisible = status > 1 && status <= 5;
    b.closeWithoutGweVisible = status == 2;
    switch (status) {
    case 2:
        b.upCaption = QStringLiteral("Odoslať do GWE");
        b.downCaption = QStringLiteral("Vrátiť dealerovi");
        break;
    case 3:
        b.downCaption = QStringLiteral("Zrušiť odosl. do GWE");
        break;
    case 4:
        b.upCaption = QStringLiteral("Uzavrieť");
        b.downCaption = QStringLiteral("Poslať znovu do GWE");
        break;
    case 5:
        b.downCaption = QStringLiteral("Otvoriť");
        break;
    // Statuses 0 and 1 take this caption; an unknown status gets it too, but its button stays
    // hidden.
    default:
        b.upCaption = QStringLiteral("Odoslať importérovi");
        break;
    }
    return b;
}

QString GweStatusText(int status)
{
    static const char *const texts[] = {"Zapisuje sa",       "Vrátená dealerovi", "Odoslaná importérovi",
                                        "Pripravená do GWE", "Odoslaná do Fordu", "Ukončená"};
    // The range must match the six entries of the table; outside it the text is empty.
    return status >= 0 && status <= 5 ? QString::fromUtf8(texts[status]) : QString();
}

QString GweMoveQuestion(int from, int to, bool withoutGwe)
{
    // The flag settles the answer here: 2 to 5 has a question only with it, and any other move
    // with it gets an empty text.
    if (withoutGwe)
        return from == 2 && to == 5 ? QStringLiteral("Skutočne si prajete uzavrieť zákazku bez odoslania do GWE?")
                                    : QString();
    if ((from == 0 || from == 1) && to == 2)
        return QStringLiteral("Skutočne si prajete odoslať zákazku importérovi?");
    if (from == 2 && to == 3)
        return QStringLiteral("Skutočne si prajete odoslať zákazku do GWE?");
    if (from == 4 && to == 5)
        return QStringLiteral("Skutočne si prajete uzavrieť zákazku?");
    if (from == 2 && to == 1)
        return QStringLiteral("Skutočne si prajete vrátiť zákazku dealerovi?");
    if (from == 3 && to == 2)
        return QStringLiteral("Skutočne si prajete zrušiť odoslanie do GWE?");
    if (from == 4 && to == 3)
        return QStringLiteral("Skutočne si prajete odoslať zákazku znovu do GWE?");
    if (from == 5 && to == 4)
        return QStringLiteral("Skutočne si prajete znovu otvoriť zákazku?");
    return QString();
}

} // namespace qiro::interfaces
