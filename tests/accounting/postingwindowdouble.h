/*
 * Implements the posting window interface on plain public fields, so posting code can run without
 * the real window. A case fills the fields that the getters read, lets the tested code call the
 * interface, then reads what the setters and counters recorded. Setter and getter share one field,
 * so a value the code writes is also what it reads back next. Nothing here resets the counters or
 * maps.
 */
#pragma once
// A posting window for the cases of the posting data module and the item editor: it
// keeps what it is told (buttons, captions, flags, repaints, settlement refreshes) and
// answers the document and flags a case sets.

#include "accounting/posting/postingwindowapi.h"

#include <QMap>
#include <QWidget>

#include <functional>

class TPostingWindowDouble : public IPostingWindow
{
public:
    // Held by value, so a QApplication must exist before the double is constructed.
    QWidget widget;
    QMap<TPostingButton, bool> enabled;
    QMap<TPostingButton, QString> captions;
    int bankRepaints = 0, ownRepaints = 0, settlementRefreshes = 0, preparations = 0;
    QString kind, document;
    bool readOnly = false, temporary = false, flag = false, changed = false, dimensionBox = false;
    int year = 0;
    QMap<QString, QString> numbers;
    QDate performance;
    // What VarInit does (the editor's preparation).
    std::function<void()> prepare;

    QWidget *Widget() override { return &widget; }
    void SetButtonEnabled(TPostingButton b, bool on) override { enabled[b] = on; }
    // A button that was never set reads as disabled.
    bool ButtonEnabled(TPostingButton b) const override { return enabled.value(b, false); }
    void SetButtonCaption(TPostingButton b, const QString &c) override { captions[b] = c; }
    // Any grid other than the bank one counts in ownRepaints.
    void RepaintGrid(TPostingGrid g) override
    {
        (g == TPostingGrid::dbgFkv_forgalom_bank ? bankRepaints : ownRepaints) += 1;
    }
    QString currentKind() const override { return kind; }
    QString documentId() const override { return document; }
    bool viewOnly() const override { return readOnly; }
    bool tmpTables() const override { return temporary; }
    bool showPostingFlag() const override { return flag; }
    int postingYear() const override { return year; }
    void setPostingYear(int y) override { year = y; }
    bool postingsChanged() const override { return changed; }
    void setPostingsChanged(bool c) override { changed = c; }
    bool ChkSzamlaDimDisp() const override { return dimensionBox; }
    void setChkSzamlaDimDisp(bool c) override { dimensionBox = c; }
    QString documentNumber(const QString &k) const override { return numbers.value(k); }
    QDate dbeTeljesites() const override { return performance; }
    // Opening succeeds at once, and currentKind, documentId and showPostingFlag answer for the new
    // document from then on.
    bool show_posting(const QString &k, const QString &id, bool f) override
    {
        kind = k;
        document = id;
        flag = f;
        return true;
    }
    void kiegyClick() override { ++settlementRefreshes; }
    // The call is counted before prepare runs, so prepare already sees the new count. Calling an
    // empty std::function would throw, hence the test.
    void VarInit() override
    {
        ++preparations;
        if (prepare)
            prepare();
    }
};
