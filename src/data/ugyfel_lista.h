// The partner list: the partners the register's grid shows, in its order
// and under its filter, one line each (code, name, ZIP, town, address),
// with the owner's name and the page number in the page header. When a
// filter is active the header says which text was looked for in which
// field.
#pragma once

#include <QObject>
#include <QString>

#include "report/report.h"

namespace platform {
class TDataSource;
}

namespace data {

struct TRuntime;

class TUgyfelLista : public QObject {
public:
    TUgyfelLista(platform::TDataSource* ugyfelek, TRuntime& runtime, QObject* owner = nullptr);

    report::TXReport* Report;

    // The filter line for a filter text and the selector's caption; an
    // empty text leaves the line out.
    void Szuro(const QString& szoveg, const QString& mezo);
    static QString SzuroSor(const QString& szoveg, const QString& mezo);

private:
    void Fejlec();
    void Tetel(platform::TDataSource* ugyfelek);
    void Lablec();

    TRuntime& runtime_;
};

}  // namespace data
