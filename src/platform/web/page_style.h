/*
 * Holds the base style sheet as one string constant, which the page view loads into the engine's
 * shared context before any page is parsed. Page sheets are applied on top, so a rule here shows
 * only where a page does not override it.
 */
#pragma once
// The display rules of HTML elements that every page starts from, before
// its own style sheets (the layout engine brings none of its own).
namespace platform {

// Among rules of equal weight the later one wins, so order matters: img is first listed as inline
// and ends up inline-block. Margins in em follow the element's own font size: with 16 pixel text,
// h1 is 32 pixels high and its 0.67em margin is about 21.
inline constexpr const char* kPageMasterStyle = R"css(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, blockquote, pre, address, center, form,
fieldset, header, footer, section, article, nav, aside, main, figure, figcaption, hr, menu, dir { display: block; }
head, script, style, title, link, meta, noscript, template { display: none; }
li { display: list-item; list-style-type: disc; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
span, a, b, strong, i, em, u, s, small, big, font, img, label, code, sub, sup { display: inline; }
img { display: inline-block; }
body { margin: 8px; color: black; }
p, blockquote, ul, ol, dl, pre { margin-top: 1em; margin-bottom: 1em; }
ul, ol { padding-left: 40px; }
ol { list-style-type: decimal; }
h1 { font-size: 2em; font-weight: bold; margin: 0.67em 0; }
h2 { font-size: 1.5em; font-weight: bold; margin: 0.83em 0; }
h3 { font-size: 1.17em; font-weight: bold; margin: 1em 0; }
h4 { font-weight: bold; margin: 1.33em 0; }
h5 { font-size: 0.83em; font-weight: bold; margin: 1.67em 0; }
h6 { font-size: 0.67em; font-weight: bold; margin: 2.33em 0; }
b, strong { font-weight: bold; }
i, em { font-style: italic; }
u { text-decoration: underline; }
s { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
center { text-align: center; }
pre { white-space: pre; font-family: monospace; }
a { color: #0000ee; text-decoration: underline; cursor: pointer; }
hr { border: 1px inset; margin: 0.5em auto; }
br { display: block; }
)css";

}  // namespace platform
