// Writing the gallery's index.html.
#include "cli/GalleryPage.h"

namespace cli {

// Builds the gallery page as one string: a fixed head with the styles, a line of links, then a
// section for each group with its figures. The texts and file names of the groups pass through
// HtmlEscape on their way in, in element text and quoted attributes alike. It works in a single
// pass over the input, so the ampersands it writes are not escaped again.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>regsweep control gallery</title>
<style>
body { font-family: sans-serif; margin: 2em; background: #f2f2f2; color: #202020; }
nav a { margin-right: 1em; }
section { margin-top: 2.5em; }
.pictures { display: flex; flex-wrap: wrap; gap: 1.2em; align-items: flex-start; margin-bottom: 1.2em; }
.pictures h3 { flex-basis: 100%; margin: 0; font-size: 1em; }
figure { margin: 0; padding: 0.5em; background: #ffffff; border: 1px solid #c8c8c8; }
figure img { display: block; image-rendering: pixelated; }
figcaption { margin-top: 0.4em; font-size: 0.85em; }
</style>
</head>
<body>
<h1>regsweep control gallery</h1>
<p>Each visual control in its main states, drawn by regsweep's own headless platform layer.</p>
)";

}  // namespace

// The links and the section ids are made from the same Id, so Ids must be unique for each link to
// reach its own section.
std::string GalleryPage(const std::vector<TGalleryGroup>& groups) {
  std::string page(kHead);
  page += "<nav>";
  for (const TGalleryGroup& g : groups) page += "<a href=\"#" + HtmlEscape(g.Id) + "\">" + HtmlEscape(g.Title) + "</a>";
  page += "</nav>\n";
  for (const TGalleryGroup& g : groups) {
    page += "<section id=\"" + HtmlEscape(g.Id) + "\">\n<h2>" + HtmlEscape(g.Title) + "</h2>\n";
    if (!g.Note.empty()) page += "<p>" + HtmlEscape(g.Note) + "</p>\n";
    page += "<div class=\"pictures\">\n";
    for (size_t i = 0; i < g.Pictures.size(); ++i) {
      const TGalleryPicture& p = g.Pictures[i];
      // A row is a run of neighbouring pictures with equal Row. A change closes the box and opens
      // a new one; pictures of one row that are not adjacent would get their heading twice.
      if (i > 0 && p.Row != g.Pictures[i - 1].Row) page += "</div>\n<div class=\"pictures\">\n";
      if (!p.Row.empty() && (i == 0 || p.Row != g.Pictures[i - 1].Row)) page += "<h3>" + HtmlEscape(p.Row) + "</h3>\n";
      // Zoom scales only the shown size, not the file: 120 pixels at zoom 2 become 240.
      const std::string w = std::to_string(p.Width * g.Zoom), h = std::to_string(p.Height * g.Zoom);
      const std::string caption = HtmlEscape(p.Caption);
      page += "<figure style=\"width: " + w + "px\"><img src=\"" + HtmlEscape(p.File) + "\" width=\"" + w +
              "\" height=\"" + h + "\" alt=\"" + caption + "\"><figcaption>" + caption + "</figcaption></figure>\n";
    }
    page += "</div>\n</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace cli
