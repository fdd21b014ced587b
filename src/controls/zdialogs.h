#pragma once
// The program's standard dialogs: the toolkit's file, picture, font, colour, print
// and printer-setup dialogs whose object names pass through the house naming rule.
// The server shortcut file and the DNS queries are in framework/ui/zsysfile.h and
// framework/dnsconfig.h.

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>

class TZOpenDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit TZOpenDialog(QWidget *parent = nullptr);
    void SetName(const QString &name);
};

class TZSaveDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit TZSaveDialog(QWidget *parent = nullptr);
    void SetName(const QString &name);
};

// An open dialog for the picture formats the toolkit reads.
class TZOpenPictureDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit TZOpenPictureDialog(QWidget *parent = nullptr);
    void SetName(const QString &name);
};

class TZFontDialog : public QFontDialog
{
    Q_OBJECT
public:
    explicit TZFontDialog(QWidget *parent = nullptr);
    void SetName(const QString &name);
};

class TZColorDialog : public QColorDialog
{
    Q_OBJECT
public:
    explicit TZColorDialog(QWidget *parent = nullptr);
    void SetName(const QString &name);
};

class TZPrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    explicit TZPrintDialog(QPrinter *printer, QWidget *parent = nullptr);
    void SetName(const QString &name);
};

class TZPrinterSetupDialog : public QPageSetupDialog
{
    Q_OBJECT
public:
    explicit TZPrinterSetupDialog(QPrinter *printer, QWidget *parent = nullptr);
    void SetName(const QString &name);
};
