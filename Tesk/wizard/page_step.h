#pragma once
// How a wizard page asks to leave. No page knows another: its Back and Next
// buttons only ask, through the page's stepAsked(step, tab) signal, and the
// navigator that made the page decides where the step leads, makes that page,
// places it and enters it with its state.

// `tab` in stepAsked is the tab of the button that asked (0 on a page without
// tabs): the region window's Next leads to the quality window of its tab's plane,
// and the preview's two Back buttons enter the parameter window differently.
enum class PageStep { Back, Next };
