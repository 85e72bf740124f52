#include "report/report_style.h"

// The font list reaches the Japanese fonts of each system (macOS, Windows,
// Debian and the like) after the Latin ones, so that names and comments in
// Japanese never fall back to boxes.
const char* const kReportStyle = R"css(
:root{color-scheme:light dark;--fg:#1b1d21;--muted:#575d66;--bg:#fff;--panel:#f3f4f6;--grid:#dfe2e6;--edge:#868c96;
--s1:#1b63ad;--s2:#c0561a;--s3:#2b8a3e;--s4:#8d3aa5;--bar:#5a8ecf}
@media (prefers-color-scheme:dark){:root{--fg:#e6e8eb;--muted:#a5abb4;--bg:#141619;--panel:#1e2125;--grid:#30343a;
--edge:#7d848e;--s1:#6ba9ee;--s2:#f0975c;--s3:#6ac77e;--s4:#c792e0;--bar:#4d84c4}}
*{box-sizing:border-box}
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{margin:0 auto;max-width:72rem;padding:1rem;background:var(--bg);color:var(--fg);
font:16px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Helvetica Neue",Arial,"Hiragino Sans",
"Hiragino Kaku Gothic ProN","Yu Gothic UI","Yu Gothic",Meiryo,"Noto Sans CJK JP","Noto Sans JP",
"Source Han Sans JP",IPAexGothic,IPAPGothic,IPAGothic,"VL PGothic","VL Gothic",TakaoPGothic,sans-serif}
h1{font-size:1.6rem;line-height:1.2;margin:.2rem 0 .3rem;overflow-wrap:anywhere}
h2{font-size:1.15rem;margin:1.6rem 0 .6rem;padding-bottom:.2rem;border-bottom:1px solid var(--grid)}
.period{color:var(--muted);margin:0}
.figures{display:grid;grid-template-columns:repeat(auto-fill,minmax(8.5rem,1fr));gap:.5rem;margin:0}
.figures div{background:var(--panel);border-radius:.4rem;padding:.45rem .7rem}
.figures dt{font-size:.8rem;color:var(--muted)}
.figures dd{margin:0;font-size:1.3rem;font-variant-numeric:tabular-nums}
/* two columns at most, one where the screen holds fewer than two of 22rem */
.charts,.tables{display:grid;grid-template-columns:repeat(auto-fit,minmax(min(100%,max(22rem,calc(50% - .75rem))),1fr));
gap:1rem 1.5rem}
.tables{grid-template-columns:repeat(auto-fit,minmax(min(100%,29rem),1fr))}
.chart{margin:0;background:var(--panel);border-radius:.4rem;padding:.5rem;overflow-x:auto}
.chart.wide{grid-column:1/-1}
.chart svg{display:block;width:100%;height:auto;min-width:19rem}
.chart.wide svg{min-width:36rem}
.chart:not(.wide) svg{max-width:36rem;margin:0 auto}
figcaption{font-size:.85rem;color:var(--muted);padding:.35rem .2rem 0}
figcaption strong{color:var(--fg)}
.narrow{display:none}
svg text{fill:var(--fg)}
svg .tick{fill:var(--muted)}
.grid{stroke:var(--grid)}
.edge{stroke:var(--edge)}
.s1{fill:var(--s1);stroke:var(--s1)}.s2{fill:var(--s2);stroke:var(--s2)}
.s3{fill:var(--s3);stroke:var(--s3)}.s4{fill:var(--s4);stroke:var(--s4)}
.mark{stroke:none}.span{opacity:.6}
.mark.hollow{fill:var(--panel);stroke-width:1.5}.s3.hollow{stroke:var(--s3)}.s4.hollow{stroke:var(--s4)}
.line{fill:none;stroke-width:2;stroke-linejoin:round;stroke-linecap:round}
.dashed{stroke-dasharray:6 4}.dotted{stroke-dasharray:1 4}.dashdot{stroke-dasharray:8 4 1 4}
.bar{fill:var(--bar)}
.pin.up{fill:var(--fg)}.pin.down{fill:none;stroke:var(--edge);stroke-width:1}.track{fill:var(--grid)}
.leave-name{font-weight:600}
.none{color:var(--muted)}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}
caption{text-align:left;font-weight:600;padding:.2rem 0 .3rem}
th,td{padding:.25rem .5rem;border-bottom:1px solid var(--grid);text-align:left;vertical-align:top}
th{font-weight:600;font-size:.85rem;color:var(--muted)}
.n{text-align:right}
td,th{white-space:nowrap}td:last-child{white-space:normal}
.wrap{overflow-x:auto}
.wrap:focus-visible,.chart:focus-visible{outline:2px solid var(--s1);outline-offset:2px}
/* the player's own Japanese texts in a Japanese font first: full-width forms
   (the Roman numerals among them) at full width */
:lang(ja){font-family:"Hiragino Sans","Hiragino Kaku Gothic ProN","Yu Gothic UI","Yu Gothic",Meiryo,
"Noto Sans CJK JP","Noto Sans JP","Source Han Sans JP",IPAexGothic,IPAPGothic,IPAGothic,"VL PGothic","VL Gothic",
TakaoPGothic,system-ui,sans-serif}
@media (max-width:40rem){body{padding:.6rem}h1{font-size:1.35rem}
.figures{grid-template-columns:repeat(auto-fill,minmax(6.6rem,1fr));gap:.35rem}
.figures div{padding:.3rem .5rem}.figures dd{font-size:1.1rem}
table{font-size:.8rem}th,td{padding:.2rem .25rem}th{white-space:normal}.narrow{display:inline}
figcaption{position:sticky;left:0}}
footer{margin-top:2rem;font-size:.8rem;color:var(--muted)}
@media print{
:root{--fg:#000;--muted:#000;--bg:#fff;--panel:#fff;--grid:#b8b8b8;--edge:#000;--s1:#000;--s2:#000;--s3:#000;--s4:#000;--bar:#fff}
@page{margin:14mm 12mm}
body{max-width:none;padding:0;font-size:10pt}
.figures div{border:1px solid #b8b8b8;padding:.3rem .5rem}
.charts,.tables{grid-template-columns:1fr 1fr;gap:.6rem 1.2rem}
.line{stroke-width:1.5}
.chart{break-inside:avoid;page-break-inside:avoid;overflow:visible;padding:0}
.chart svg,.chart.wide svg{min-width:0}
.bar{stroke:#000;stroke-width:1}
.track{fill:#fff;stroke:#000;stroke-width:1}#leaves .bar{fill:#555}
.span{opacity:1;fill:#777}
h2{break-after:avoid;page-break-after:avoid}
/* a long table goes on over the page's end between its rows, its heads again on the next page */
table{break-inside:auto;page-break-inside:auto}
thead{display:table-header-group}
tr{break-inside:avoid;page-break-inside:avoid}
caption{break-after:avoid;page-break-after:avoid}
.wrap{overflow:visible}
}
)css";
