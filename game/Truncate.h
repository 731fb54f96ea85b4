#pragma once

// Formulas end by truncating a float toward zero to a whole number. Values come from
// the server, so a result can be out of range or NaN; these saturate at the int limits
// and give 0 for NaN instead of invoking an undefined conversion.
int TruncateToInt(double value);
