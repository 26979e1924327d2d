#include "browse/session_row_text.h"

#include "common/code_pages.h"
#include "common/log_code_page.h"
#include "core/pictures.h"

namespace mibrox {

void AppendFieldText(std::string& out, const SessionRecord& session, const SessionColumn& column) {
    switch (column.kind) {
        case FieldKind::SettingsText:
            AppendUtf8(out, Clip(column.text(session)), CodePage::Windows1251);
            return;
        case FieldKind::LogText: AppendLogTextUtf8(out, Clip(column.text(session))); return;
        case FieldKind::Date: AppendIsoDate(out, static_cast<DayNumber>(column.number(session))); return;
        case FieldKind::Time: AppendTimeT4(out, static_cast<ClockValue>(column.number(session))); return;
        case FieldKind::Duration: AppendDecimal(out, column.number(session) / 100); return;
        case FieldKind::Number: AppendDecimal(out, column.number(session)); return;
    }
}

void SessionRowWriter::header() {
    for (const SessionColumn& column : SessionColumns()) rows_.field(column.textName);
    rows_.endRow();
}

void SessionRowWriter::row(const SessionRecord& session) {
    for (const SessionColumn& column : SessionColumns()) {
        if (column.kind != FieldKind::SettingsText && column.kind != FieldKind::LogText) {
            // Digits, signs, "-" and ":" only: written as they are.
            rows_.plainField([&](std::string& out) { AppendFieldText(out, session, column); });
            continue;
        }
        field_.clear();
        AppendFieldText(field_, session, column);
        rows_.field(field_, column.guardFormula);
    }
    rows_.endRow();
}

}  // namespace mibrox
