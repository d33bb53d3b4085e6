#include "base/prompts.h"


namespace qvn {

QStringList qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(u';', u' ');
        // A Qt name filter takes its patterns from the last parentheses.
        if (!desc.contains(u'('))
            desc += QStringLiteral(" (") + pattern + u')';
        out << desc;
    }
    return out;
}

} // namespace qvn
