#pragma once
// The posting window as the posting data module, the posting item editor and the document
// dimension display use it: its command buttons by name, its two posting grids, the
// document it shows and its flags, its document number and performance date edits, the
// refresh of its settlement display and its preparation of the item editor. The posting
// window implements it and fills TAccountingServices::CreatePostingWindowSlot; until a
// window exists the module's handlers leave the buttons alone.

#include <QDate>
#include <QString>

class QWidget;

// The buttons, named as the window names them: per tray kind delete, pre-post, reverse,
// modify, post and new item, and the commands of the own miscellaneous documents.
enum class TPostingButton
{
    bbtnTorles_szla,
    bbtnElokontszla,
    bbtnStornoz_szla,
    bbtnModosit_szla,
    bbtnKonyvel_szla,
    bbtnUjTetel_szla,
    bbtnTorles_ptar,
    bbtnEloKontPtar,
    bbtnStornoz_ptar,
    bbtnModosit_ptar,
    bbtnKonyvel_ptar,
    bbtnUjTetel_ptar,
    bbtnTorles_bebiz,
    bbtnEloKontBelbiz,
    bbtnStornoz_bebiz,
    bbtnModosit_bebiz,
    bbtnKonyvel_bebiz,
    bbtnUjTetel_bebiz,
    bbtnTorles_bank,
    bbtnElokontBank,
    bbtnStornoz_bank,
    bbtnModosit_bank,
    bbtnKonyvel_bank,
    bbtnUjTetel_bank,
    bbtnTorles_vegyes,
    bbtnEloKontEgyeb,
    bbtnStornoz_vegyes,
    bbtnModosit_vegyes,
    bbtnKonyvel_vegyes,
    bbtnUjTetel_vegyes,
    btnujsajatv,
    btntorlsajatv,
    btnmodsajatv,
    btnstornsvegyes,
    btnkonyvsvegy,
    bt_svegy_mod
};

enum class TPostingGrid
{
    dbgFkv_forgalom_bank,
    dbgFkv_forgalom_svegyes
};

class IPostingWindow
{
public:
    virtual ~IPostingWindow() = default;

    // The window itself: the owner of the windows it opens and its position.
    virtual QWidget *Widget() = 0;

    virtual void SetButtonEnabled(TPostingButton button, bool enabled) = 0;
    virtual bool ButtonEnabled(TPostingButton button) const = 0;
    virtual void SetButtonCaption(TPostingButton button, const QString &caption) = 0;
    virtual void RepaintGrid(TPostingGrid grid) = 0;

    // The current document kind letter (B, E, L, P, S, V, N) and document id.
    virtual QString currentKind() const = 0;
    virtual QString documentId() const = 0;
    virtual bool viewOnly() const = 0;
    // True while the window works on the temporary turnover tables.
    virtual bool tmpTables() const = 0;
    // The flag show_posting received from its caller.
    virtual bool showPostingFlag() const = 0;
    // The posting year every account lookup by number uses.
    virtual int postingYear() const = 0;
    virtual void setPostingYear(int year) = 0;
    // Set after every saved posting; the window reads its postings again when it finds it.
    virtual bool postingsChanged() const = 0;
    virtual void setPostingsChanged(bool changed) = 0;
    // The check box "Dimenzió értékek" of the document dimension display.
    virtual bool ChkSzamlaDimDisp() const = 0;
    virtual void setChkSzamlaDimDisp(bool checked) = 0;
    // The text of the document number edit of a kind (dbeSzamlaszam, dbeBizonylatszam_ptar,
    // dbeBizszam_bebiz, dbeBiz_szam_bank, dbeBiz_szam_vegyes).
    virtual QString documentNumber(const QString &kind) const = 0;
    // The date a new line of the shown invoice is booked on for VAT: the "ÁFA dátum" the
    // invoice page shows, or the fulfilment date of an invoice without one (its VAT date
    // then); null when neither is given.
    virtual QDate dbeTeljesites() const = 0;

    // Opens the window on a document kind and id.
    virtual bool show_posting(const QString &kind, const QString &documentId, bool flag) = 0;
    // Refreshes the settlement display; after every scroll of the items.
    virtual void kiegyClick() = 0;
    // Prepares the posting item editor for the next opening (PreparePostingItemEditor).
    virtual void VarInit() = 0;
};
