// The backup window and the quick backup.
//
// Tmentes saves the database as mentes/NAME.tar.gz through mentes.sh, on the
// hard disk or, copied afterwards, on a floppy together with the
// description file kelvinfo.inf. The script runs on the command runner's
// worker; everything after it (the completion message, the floppy copy)
// runs from the runner's completion notice, so the window stays responsive
// and nothing comes before the archive is complete.
#pragma once

#include "app/backup_places.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/form.h"

class QProgressBar;

namespace app {

class TCmdExecComponent;

class Tmentes : public platform::TForm {
    Q_OBJECT

public:
    explicit Tmentes(TBackupPlaces places = {}, QWidget* owner = nullptr);

    platform::TLabel* Label1;  // "A mentett adatok helye: "
    platform::TLabel* hely;    // the chosen target
    platform::TLabel* Label2;  // "Mentési azonositó"
    platform::TEdit* azonosito;
    platform::TComboBox* FilterComboBox1;  // content: "*.dbf"
    platform::TLabel* Label3;              // "Aktuális másolt adatállomány"
    platform::TLabel* aktualis;
    QProgressBar* ProgressBar1;
    platform::TBitBtn* fd0;  // "/dev/fd0 ( A egység )"
    platform::TBitBtn* fd1;  // "/dev/fd1 ( B egység)"
    platform::TBitBtn* hdd;  // "Mentés HDD-re"
    platform::TBitBtn* inditas;
    platform::TBitBtn* vissza;
    platform::TPanel* fedo;  // the progress cover
    TCmdExecComponent* CmdExec;

    void FormActivate();
    void fd0Click();
    void fd1Click();
    void hddClick();
    // The start step: replacement question, script, then (on completion)
    // the message or the floppy copy.
    void inditasClick();
    void CmdExecComplete();

    // True from the script's start until the start step has ended.
    bool Running() const { return running_; }
    // Waits, keeping events flowing, until the start step has ended.
    void WaitDone();
    // The command line of the backup script for the name.
    QString BackupCommand(const QString& name) const;

private:
    void ChooseTarget(const QString& shown, const QString& mountDir);
    void SetBusy(bool busy);
    void EndStart();
    void CopyToFloppy(const QString& name);

    TBackupPlaces places_;
    QString mountDir_;  // empty: the hard disk
    QString started_;   // the name whose script runs
    bool running_ = false;
};

// The quick backup ("A" + date, hard disk) through a backup window that is
// never shown; returns when the script has finished and its message shown.
// A call while one is running returns at once.
void GyorsMentes(const TBackupPlaces& places = {});

}  // namespace app
