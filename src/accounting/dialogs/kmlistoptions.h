#pragma once
// The list options an accounting list asks before it prints: line guide, whether data
// entry is left out, whether all items are listed, and optionally a tab-separated text
// file to write.

#include "controls/zform.h"

class TZButton;
class TZCheckBox;
class TZEdit;
class TZLabel;

class TLista_KezdoForm : public TZForm
{
    Q_OBJECT
public:
    explicit TLista_KezdoForm(QWidget *parent = nullptr);

    TZLabel *lblPrompt = nullptr;
    TZCheckBox *sorvezeto = nullptr;
    TZCheckBox *mind = nullptr;
    TZCheckBox *ossz = nullptr;
    TZCheckBox *rchk_tabtext = nullptr;
    TZEdit *Editsavefile = nullptr;
    TZButton *BtnSavefile = nullptr;
    TZButton *bbtnVissza = nullptr;
    TZButton *bbtnOK = nullptr;

    // Without file: boxes shown by their in values; with file: enabled by them, and the
    // text-file controls shown.
    void Prepare(bool lineGuide, bool noDataEntry, bool listAll, bool withFile, const QString &fileName);
    QString FileName() const;

    void rchk_tabtextClick();
    void EditsavefileEnter();
    void BtnSavefileClick();
    void bbtnOKClick();

    // The save dialog of the file button; tests answer it. Returns the chosen name, or
    // empty when cancelled.
    static std::function<QString(QWidget *, const QString &)> &SaveFileChooser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_withFile = false;
    QString m_defaultName;
};

bool ShowKMListOptions(QWidget *owner, bool &lineGuide, bool &noDataEntry, bool &listAll);
bool ShowKMListOptionsFile(QWidget *owner, bool &lineGuide, bool &noDataEntry, bool &listAll,
                           QString &fileName);
inline bool ShowKMListFileOptions(QWidget *owner, bool &lineGuide, bool &noDataEntry, bool &listAll,
                                  QString &fileName)
{
    return ShowKMListOptionsFile(owner, lineGuide, noDataEntry, listAll, fileName);
}
