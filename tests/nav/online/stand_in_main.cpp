// The stand-in service as a program of its own, for trying the real
// program against it by hand:
//   nav_stand_in [PORT]
// prints its address and the technical user's data to type into the
// settings, then serves until it is stopped. Every invoice it takes is
// DONE; whatever a request did wrong is printed as it happens.
#include <QCoreApplication>
#include <QTimer>
#include <iostream>

#include "stand_in.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint16 port = static_cast<quint16>(app.arguments().value(1).toUInt());
    nav::testing::StandIn standIn({}, port);
    const nav::testing::StandInKeys& k = standIn.keys();
    std::cout << "address:       " << standIn.url().toString().toStdString() << "\n"
              << "login:         " << k.login.toStdString() << "\n"
              << "password:      " << k.password.toStdString() << "\n"
              << "signature key: " << k.signatureKey.toStdString() << "\n"
              << "exchange key:  " << k.exchangeKey.toStdString() << "\n"
              << "tax number:    " << k.taxNumber.toStdString() << " (the first 8 digits of ADOSZAM)\n"
              << std::flush;
    int told = 0, shown = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (; told < standIn.operations().size(); ++told)
            std::cout << "request: " << standIn.operations()[told].toStdString() << "\n" << std::flush;
        for (; shown < standIn.problems().size(); ++shown)
            std::cout << "PROBLEM: " << standIn.problems()[shown].toStdString() << "\n" << std::flush;
    });
    watch.start(200);
    return app.exec();
}
