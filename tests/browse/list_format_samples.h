// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session lists' built-in column formats written out by hand (UTF-8): samples of the
// notation for the parser's tests, and what the column table must give.

namespace mibrox::testing {

inline constexpr const char* kSessionListFormatSample =
    "54L(1)|M~Линия~C(0)@s20@40R(2)|M~Дата~C(0)@d7-@37R(2)|M~Время~C(0)@t4@37R(2)|M~Дл-ть~C(0)@t4@"
    "20C|M~Тип~@s3@54L(1)|M~Протокол~C(0)@s30@58L(2)|M~Адрес~C(0)@s20@76L(2)|M~Сисоп~C(0)@s20@"
    "43R(2)|M~Отпр-но~C(0)@n10b@43R(2)|M~Принято~C(0)@n10b@37R(2)|M~CPS~C(0)@n8b@E(080H,,,)"
    "12C|M~Статус~@s5@/";

inline constexpr const char* kFilterListFormatSample =
    "54L(1)|M~Линия~C(0)@s20@40R(2)|M~Дата~C(0)@d7-@37R(2)|M~Время~C(0)@t4@37R(2)|M~Дл-ть~C(0)@t4@"
    "20C|M~Тип~@s3@58L(2)|M~Протокол~C(0)@s30@58L(2)|M~Адрес~C(0)@s20@76L(2)|M~Сисоп~C(0)@s20@"
    "43R(2)|M~Отпр-но~C(0)@n10b@43R(2)|M~Принято~C(0)@n10b@37R(2)|M~CPS~C(0)@n8b@E(080H,,,)"
    "12C|M~Статус~@s5@/";

}  // namespace mibrox::testing
