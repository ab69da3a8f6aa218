// The package's glyph strips as named bitmap resources: the ten button kinds ("DAKBBOK" ... "DAKBBALL")
// and the edit controls' "DAKBTNCALCULATOR" and "DAKBTNCALENDAR". The table is drawn at build time by
// resources/glyphs/GlyphGenerator.cpp.
#pragma once

namespace controls {

// Adds the strips to the platform's resource table; repeating it does nothing.
void RegisterGlyphResources();

}  // namespace controls
