#pragma once
// The options screen: laps, view, volumes, minimap and bomb-zoom switches,
// and the six control buttons. Every change takes effect at once; OK stores
// them. Opened over a paused race it offers no laps and OK goes back to the
// pause screen.
#include <string>
#include <string_view>

namespace gui {
class Gadget;
}

// Shows "screen_options" filled from the option globals.
void SetUpScreen_Options();
// Fills the panel from the option globals and applies the volumes (and,
// over a paused race, the view behind it).
void SetUpPanel_Options();
// Range, increment and value, without raising a change event.
void SetUpSlider(gui::Gadget* slider, int minimum, int maximum, int value, int increment);

// Slider positions 1..5 are 3, 5, 7, 10 and 15 laps; others leave g_Laps.
void SetLapsFromSlider(int position);
// The position of g_Laps on the laps slider; 0 for a lap count it lacks.
int LapsToSlider();
// "Very Low" .. "Very High" (localized) for g_View 1..5, else the number.
std::string ViewName();

// The options panel's click actions (buttons, by path) and change actions
// (sliders and check boxes, read from the gadget); false for a gadget that
// is not the panel's.
bool OnOptionsSelect(std::string_view path);
bool OnOptionsAction(gui::Gadget* source);
