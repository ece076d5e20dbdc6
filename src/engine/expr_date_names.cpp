/*
 * Gives the weekday and month names for an engine date format code by slicing fixed-width fields
 * out of one packed string per language. table() picks the language from the code. The accessors
 * return string_views into static storage, so a result needs no copy, and it keeps its trailing
 * spaces up to the field width.
 */
#include "engine/expr_date_names.h"

namespace engine::expr {
namespace {

// Each string holds 7 weekday or 12 month fields end to end, each exactly its width long, so name
// i starts at (i - 1) * width.
struct NameTable {
    std::string_view weekdays;
    size_t weekdayWidth;
    std::string_view months;
    size_t monthWidth;
};

const NameTable kEnglish = {
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ", 9,
    "January  February March    April    May      June     July     August   "
    "SeptemberOctober  November December ", 9};

const NameTable kItalian = {
    "Domenica Lunedi   Martedi  MercolediGiovedi  Venerdi  Sabato   ", 9,
    "Gennaio  Febbraio Marzo    Aprile   Maggio   Giugno   Luglio   Agosto   "
    "SettembreOttobre  Novembre Dicembre ", 9};

const NameTable kFrench = {
    "Dimanche Lundi    Mardi    Mercredi Jeudi    Vendredi Samedi   ", 9,
    "Janvier  Fevrier  Mars     Avril    Mai      Juin     Juillet  Aout     "
    "SeptembreOctobre  Novembre Decembre ", 9};

// German weekdays are 10 wide because "Donnerstag" fills a whole field.
const NameTable kGerman = {
    "Sonntag   Montag    Dienstag  Mittwoch  DonnerstagFreitag   Samstag   ", 10,
    "Januar   Februar  M\x84rz     April    Mai      Juni     Juli     August   "
    "SeptemberOktober  November Dezember ", 9};

// Spanish months are 10 wide because "Septiembre" fills a whole field.
const NameTable kSpanish = {
    "Domingo  Lunes    Martes   MiercolesJueves   Viernes  Sabado   ", 9,
    "Enero     Febrero   Marzo     Abril     Mayo      Junio     Julio     Agosto    "
    "SeptiembreOctubre   Noviembre Diciembre ", 10};

// Only codes 3 to 6 select their own table; every other code, negatives included, falls to
// English.
const NameTable& table(int code) {
    switch (code) {
        case 3: return kItalian;
        case 4: return kFrench;
        case 5: return kGerman;
        case 6: return kSpanish;
        default: return kEnglish;
    }
}

}  // namespace

std::string_view weekdayName(int formatCode, int weekday) {
    const NameTable& t = table(formatCode);
    // Tuesday (3) in English starts at (3 - 1) * 9 = 18 and spans 9 characters; weekday must be 1
    // to 7.
    return t.weekdays.substr((weekday - 1) * t.weekdayWidth, t.weekdayWidth);
}

std::string_view monthName(int formatCode, int month) {
    const NameTable& t = table(formatCode);
    return t.months.substr((month - 1) * t.monthWidth, t.monthWidth);
}

size_t weekdayWidth(int formatCode) { return table(formatCode).weekdayWidth; }
size_t monthWidth(int formatCode) { return table(formatCode).monthWidth; }

std::string_view blankName(size_t width) {
    // Sixteen spaces; a width above 16 yields all sixteen, since substr cuts the count to the
    // text.
    static constexpr std::string_view kSpaces = "                ";
    return kSpaces.substr(0, width);
}

}  // namespace engine::expr
