#include "base/prompts.h"


namespace qvn {

QStringList qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The pattern part decides which files are listed. "*.*" means every
        // file in the program's filters; here it would skip names without a
        // dot, so it becomes "*".
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*"))
                p = QStringLiteral("*");
        }
        // A Qt name filter takes its patterns from the parentheses at its
        // end: those of the description are replaced by the real patterns.
        QString desc = parts[i];
        const qsizetype open = desc.lastIndexOf(u'(');
        if (desc.endsWith(u')') && open >= 0)
            desc.truncate(open);
        else
            desc += u' ';
        out << desc + u'(' + patterns.join(u' ') + u')';
    }
    return out;
}

} // namespace qvn
