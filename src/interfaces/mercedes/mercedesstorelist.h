#pragma once
// "Mercedes készlet lista": the server writes the stock list file and the window fetches
// it into a local folder, once; the old server file is removed first so that a stale list
// is never fetched.

#include "controls/zform.h"

class TZButton;
class TZDirectoryEdit;
class TZEdit;

class Tmercedes_storelist_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tmercedes_storelist_Form(QWidget *owner = nullptr);

    TZDirectoryEdit *e_outputdir = nullptr;
    TZEdit *e_artgroup = nullptr;
    TZButton *Button1 = nullptr;

    // The work of one run: remove, have the server write, download into the folder.
    void convert(const QString &caption, const QString &folder);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();
    bool m_shown = false;
};

namespace qiro::mercedes {
void RegisterMercedesStoreList();
}
