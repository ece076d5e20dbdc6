// The restore window: choose an archive under mentes/ and unpack it into the
// database with vissza.sh. The archive name goes into the command line only
// when it is a plain name (letters and digits), and quoted even then. The
// script refuses to restore while a workstation uses the database; the
// window says so and stays open.
#pragma once

#include "app/backup_places.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace app {

class TCmdExecComponent;

class Tfbetoltes : public platform::TForm {
    Q_OBJECT

public:
    explicit Tfbetoltes(TBackupPlaces places = {}, QWidget* owner = nullptr);

    platform::TLabel* Label1;  // "Mentés kiválasztása:"
    platform::TEdit* Edit1;    // the archive name
    platform::TBitBtn* kivalasztas;
    platform::TBitBtn* beolvasas;
    platform::TBitBtn* vissza;  // "Vissza a főmenübe"
    platform::TLabel* kbyte;    // "0 kbyte"
    platform::TBitBtn* fd0;     // restoring from floppy: not offered
    platform::TBitBtn* fd1;
    TCmdExecComponent* CmdExec;

    void kivalasztasClick();
    void beolvasasClick();
    void CmdExecComplete();

    bool Running() const { return running_; }
    // Waits, keeping events flowing, until the restore script has finished
    // and its outcome has been shown.
    void WaitDone();
    // The command line of the restore script for a plain name.
    QString RestoreCommand(const QString& name) const;

    // Exit status of vissza.sh when a workstation uses the database.
    static constexpr int kInUse = 3;

private:
    void SetBusy(bool busy);

    TBackupPlaces places_;
    bool running_ = false;
};

// The edit's text after choosing path: the 7 characters after "/mentes/"
// when path is an existing file in the working directory's mentes/, else
// path itself.
QString ChosenBackup(const QString& path, const TBackupPlaces& places);

// The question before a restore overwrites the database with backup name
// (Enter answers "Nem").
QString RestoreQuestion(const QString& name);

}  // namespace app
