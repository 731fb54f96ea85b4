/*
 * Turns a DirectDraw or D3DX result code into an English description. One constant table pairs
 * codes with texts; DDErrorText scans it from the top, cuts the text it finds to the length limit
 * and returns it as a new string, while a code without a row gets one fixed phrase. The table does
 * not change while the program runs and no call depends on an earlier one, so lookups can come in
 * any order and from several threads at once.
 */
#include "engine/gfx/DDResultText.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Brisk {
namespace {

// The texts were always copied into a 250-byte buffer.
constexpr std::size_t kMaxTextLength = 249;

// A row owns nothing: its text is a view of characters stored elsewhere. That works because the
// rows are written with string literals, which live until the process ends. A row filled from a
// temporary std::string would be left with a dangling view as soon as the temporary died. The rows
// are initialised by position, so a new field belongs after these two, or each row has to be
// rewritten.
struct ResultText {
    // Unsigned, although Windows declares an HRESULT as a signed 32-bit number. Failure codes have
    // the top bit set: DDERR_GENERIC, which is E_FAIL in the DirectDraw headers, is 0x80004005, so
    // 2147500037 here and a negative number as an HRESULT. A signed result handed to DDErrorText
    // converts modulo 2 to the 32nd and still finds its row. In the table itself, brace
    // initialisation rejects a negative constant as narrowing, so such a constant would need a
    // cast to uint32_t.
    uint32_t code;
    // The view's length runs to the literal's first null character and leaves the terminator out.
    // Many texts end in a blank and some do not: the one for DDERR_UNSUPPORTED does, the one for
    // DDERR_GENERIC stops at its full stop. The blank counts towards the length limit and reaches
    // the caller, so code that appends to a description or compares it with another string has to
    // allow for both forms.
    std::string_view text;
};

// The order of the rows carries no meaning for the search, so a new code can go anywhere, but each
// code should appear once: the first row wins and the compiler reports no duplicate, as it would
// for switch cases. Long texts are written as adjacent literals, which the compiler joins with
// nothing between them, so each piece but the last must end in its own blank or two words run
// together. The D3DX codes at the end share the same number space, and two of their texts are bare
// identifiers, not sentences.
const ResultText kTexts[] = {
    {DD_OK, "The request completed successfully."},
    {DDERR_UNSUPPORTED, "The operation is not supported. "},
    {DDERR_GENERIC, "There is an undefined error condition."},
    {DDERR_NOTINITIALIZED,
     "An attempt was made to call an interface method of a DirectDraw object created by CoCreateInstance before the object "
     "was initialized. "},
    {DDERR_OUTOFMEMORY, "DirectDraw does not have enough system RAM to perform the operation. "},
    {DDERR_INVALIDPARAMS, "One or more of the parameters passed to the method are incorrect. "},
    {DDERR_ALREADYINITIALIZED, "The object has already been initialized. "},
    {DDERR_CANNOTATTACHSURFACE, "A surface cannot be attached to another requested surface. "},
    {DDERR_CANNOTDETACHSURFACE, "A surface cannot be detached from another requested surface. "},
    {DDERR_CURRENTLYNOTAVAIL, "No support is currently available. "},
    {DDERR_EXCEPTION, "An exception was encountered while performing the requested operation. "},
    {DDERR_HEIGHTALIGN, "The height of the provided rectangle is not a multiple of the required alignment. "},
    {DDERR_INCOMPATIBLEPRIMARY, "The primary surface creation request does not match the existing primary surface. "},
    {DDERR_INVALIDCAPS, "One or more of the capability bits passed to the callback function are incorrect. "},
    {DDERR_INVALIDCLIPLIST, "DirectDraw does not support the provided clip list. "},
    {DDERR_INVALIDMODE, "DirectDraw does not support the requested mode. "},
    {DDERR_INVALIDOBJECT, "DirectDraw received a pointer that was an invalid DirectDraw object. "},
    {DDERR_INVALIDPIXELFORMAT, "The pixel format was invalid as specified. "},
    {DDERR_INVALIDRECT, "The provided rectangle was invalid. "},
    {DDERR_LOCKEDSURFACES, "One or more surfaces are locked, preventing operations. "},
    {DDERR_NO3D, "No 3-D hardware or emulation is present. "},
    {DDERR_NOALPHAHW, "No alpha-acceleration hardware is present or available, causing the failure of the requested operation. "},
    {DDERR_NOSTEREOHARDWARE, "There is no stereo hardware present or available. "},
    {DDERR_NOSURFACELEFT, "There is no hardware present that supports stereo surfaces. "},
    {DDERR_NOCLIPLIST, "No clip list is available. "},
    {DDERR_NOCOLORCONVHW, "No color-conversion hardware is present or available. "},
    {DDERR_NOCOOPERATIVELEVELSET, "A create function was called without the IDirectDraw7::SetCooperativeLevel method. "},
    {DDERR_NOCOLORKEY, "The surface does not currently have a color key. "},
    {DDERR_NOCOLORKEYHW, "There is no hardware support for the destination color key. "},
    {DDERR_NODIRECTDRAWSUPPORT, "DirectDraw support is not possible with the current display driver. "},
    {DDERR_NOEXCLUSIVEMODE,
     "The operation requires the application to have exclusive mode, but the application does not have exclusive mode. "},
    {DDERR_NOFLIPHW, "Flipping visible surfaces is not supported. "},
    {DDERR_NOGDI, "No GDI is present. "},
    {DDERR_NOMIRRORHW, "No mirroring hardware is present or available. "},
    {DDERR_NOTFOUND, "The requested item was not found."},
    {DDERR_NOOVERLAYHW, "No overlay hardware is present or available. "},
    {DDERR_OVERLAPPINGRECTS, "The source and destination rectangles are on the same surface and overlap each other. "},
    {DDERR_NORASTEROPHW, "No appropriate raster-operation hardware is present or available. "},
    {DDERR_NOROTATIONHW, "No rotation hardware is present or available. "},
    {DDERR_NOSTRETCHHW, "There is no hardware support for stretching. "},
    {DDERR_NOT4BITCOLOR,
     "The DirectDrawSurface object is not using a 4-bit color palette, and the requested operation requires a 4-bit color "
     "palette. "},
    {DDERR_NOT4BITCOLORINDEX,
     "The DirectDrawSurface object is not using a 4-bit color index palette, and the requested operation requires a 4-bit "
     "color index palette. "},
    {DDERR_NOT8BITCOLOR,
     "The DirectDrawSurface object is not using an 8-bit color palette, and the requested operation requires an 8-bit color "
     "palette. "},
    {DDERR_NOTEXTUREHW, "The operation cannot be carried out because no texture-mapping hardware is present or available. "},
    {DDERR_NOVSYNCHW, "There is no hardware support for vertical blank-synchronized operations. "},
    {DDERR_NOZBUFFERHW,
     "The operation to create a z-buffer in display memory or to perform a blit, using a z-buffer cannot be carried out "
     "because there is no hardware support for z-buffers. "},
    {DDERR_NOZOVERLAYHW,
     "The overlay surfaces cannot be z-layered, based on the z-order because the hardware does not support z-ordering of "
     "overlays. "},
    {DDERR_OUTOFCAPS, "The hardware needed for the requested operation has already been allocated. "},
    {DDERR_OUTOFVIDEOMEMORY, "DirectDraw does not have enough VIDEO memory to perform the operation. "},
    {DDERR_OVERLAYCANTCLIP, "The hardware does not support clipped overlays. "},
    {DDERR_OVERLAYCOLORKEYONLYONEACTIVE, "An attempt was made to have more than one color key active on an overlay. "},
    {DDERR_PALETTEBUSY, "Access to this palette is refused because the palette is locked by another thread. "},
    {DDERR_COLORKEYNOTSET, "No source color key is specified for this operation. "},
    {DDERR_SURFACEALREADYATTACHED, "An attempt was made to attach a surface to another surface to which it is already attached. "},
    {DDERR_SURFACEALREADYDEPENDENT,
     "An attempt was made to make a surface a dependency of another surface on which it is already dependent. "},
    {DDERR_SURFACEBUSY, "Access to the surface is refused because the surface is locked by another thread. "},
    {DDERR_CANTLOCKSURFACE,
     "Access to this surface is refused because an attempt was made to lock the primary surface without DCI support. "},
    {DDERR_SURFACEISOBSCURED, "Access to the surface is refused because the surface is obscured. "},
    {DDERR_SURFACELOST,
     "Access to the surface is refused because the surface memory is gone. Call the IDirectDrawSurface7::Restore method on "
     "this surface to restore the memory associated with it. "},
    {DDERR_SURFACENOTATTACHED, "The requested surface is not attached. "},
    {DDERR_TOOBIGHEIGHT, "The height requested by DirectDraw is too large. "},
    {DDERR_TOOBIGSIZE, "The size requested by DirectDraw is too large. However, the individual height and width are valid sizes. "},
    {DDERR_TOOBIGWIDTH, "The width requested by DirectDraw is too large. "},
    {DDERR_UNSUPPORTEDFORMAT, "The pixel format requested is not supported by DirectDraw. "},
    {DDERR_UNSUPPORTEDMASK, "The bitmask in the pixel format requested is not supported by DirectDraw. "},
    {DDERR_INVALIDSTREAM, "The specified stream contains invalid data. "},
    {DDERR_VERTICALBLANKINPROGRESS, "A vertical blank is in progress. "},
    {DDERR_WASSTILLDRAWING, "The previous blit operation that is transferring information to or from this surface is incomplete. "},
    {DDERR_DDSCAPSCOMPLEXREQUIRED, "New for DirectX 7.0. The surface requires the DDSCAPS_COMPLEX flag. "},
    {DDERR_XALIGN, "The provided rectangle was not horizontally aligned on a required boundary. "},
    {DDERR_INVALIDDIRECTDRAWGUID,
     "The globally unique identifier (GUID) passed to the DirectDrawCreate function is not a valid DirectDraw driver "
     "identifier. "},
    {DDERR_DIRECTDRAWALREADYCREATED, "A DirectDraw object representing this driver has already been created for this process. "},
    {DDERR_NODIRECTDRAWHW, "Hardware-only DirectDraw object creation is not possible; the driver does not support any hardware. "},
    {DDERR_PRIMARYSURFACEALREADYEXISTS, "This process has already created a primary surface. "},
    {DDERR_NOEMULATION, "Software emulation is not available. "},
    {DDERR_REGIONTOOSMALL, "The region passed to the IDirectDrawClipper::GetClipList method is too small. "},
    {DDERR_CLIPPERISUSINGHWND,
     "An attempt was made to set a clip list for a DirectDrawClipper object that is already monitoring a window handle. "},
    {DDERR_NOCLIPPERATTACHED, "No DirectDrawClipper object is attached to the surface object. "},
    {DDERR_NOHWND,
     "Clipper notification requires a window handle, or no window handle has been previously set as the cooperative level "
     "window handle. "},
    {DDERR_HWNDSUBCLASSED,
     "DirectDraw is prevented from restoring state because the DirectDraw cooperative-level window handle has been "
     "subclassed. "},
    {DDERR_HWNDALREADYSET,
     "The DirectDraw cooperative-level window handle has already been set. It cannot be reset while the process has surfaces "
     "or palettes created. "},
    {DDERR_NOPALETTEATTACHED, "No palette object is attached to this surface. "},
    {DDERR_NOPALETTEHW, "There is no hardware support for 16- or 256-color palettes. "},
    {DDERR_BLTFASTCANTCLIP,
     "A DirectDrawClipper object is attached to a source surface that has passed into a call to the "
     "IDirectDrawSurface7::BltFast method. "},
    {DDERR_NOBLTHW, "No blitter hardware is present. "},
    {DDERR_NODDROPSHW, "No DirectDraw raster-operation (ROP) hardware is available. "},
    {DDERR_OVERLAYNOTVISIBLE, "The IDirectDrawSurface7::GetOverlayPosition method was called on a hidden overlay. "},
    {DDERR_NOOVERLAYDEST,
     "The IDirectDrawSurface7::GetOverlayPosition method is called on an overlay that the IDirectDrawSurface7::UpdateOverlay "
     "method has not been called on to establish as a destination. "},
    {DDERR_INVALIDPOSITION, "The position of the overlay on the destination is no longer legal. "},
    {DDERR_NOTAOVERLAYSURFACE, "An overlay component is called for a nonoverlay surface. "},
    {DDERR_EXCLUSIVEMODEALREADYSET, "An attempt was made to set the cooperative level when it was already set to exclusive. "},
    {DDERR_NOTFLIPPABLE, "An attempt was made to flip a surface that cannot be flipped. "},
    {DDERR_CANTDUPLICATE, "Primary and 3-D surfaces, or surfaces that are implicitly created, cannot be duplicated. "},
    {DDERR_NOTLOCKED, "An attempt was made to unlock a surface that was not locked. "},
    {DDERR_CANTCREATEDC,
     "Windows cannot create any more device contexts (DCs), or a DC has requested a palette-indexed surface when the surface "
     "had no palette and the display mode was not palette-indexed (in this case DirectDraw cannot select a proper palette "
     "into the DC). "},
    {DDERR_NODC, "No device context (DC) has ever been created for this surface. "},
    {DDERR_WRONGMODE, "This surface cannot be restored because it was created in a different mode. "},
    {DDERR_IMPLICITLYCREATED, "The surface cannot be restored because it is an implicitly created surface. "},
    {DDERR_NOTPALETTIZED, "The surface being used is not a palette-based surface. "},
    {DDERR_UNSUPPORTEDMODE, "The display is currently in an unsupported mode. "},
    {DDERR_NOMIPMAPHW, "No mipmap-capable texture mapping hardware is present or available. "},
    {DDERR_INVALIDSURFACETYPE, "The surface was of the wrong type. "},
    {DDERR_NOOPTIMIZEHW, "The device does not support optimized surfaces. "},
    {DDERR_NOTLOADED, "The surface is an optimized surface, but it has not yet been allocated any memory. "},
    {DDERR_NOFOCUSWINDOW, "An attempt was made to create or set a device window without first setting the focus window. "},
    {DDERR_DCALREADYCREATED,
     "A device context (DC) has already been returned for this surface. Only one DC can be retrieved for each surface. "},
    {DDERR_NONONLOCALVIDMEM,
     "An attempt was made to allocate nonlocal video memory from a device that does not support nonlocal video memory. "},
    {DDERR_CANTPAGELOCK,
     "An attempt to page-lock a surface failed. Page lock does not work on a display-memory surface or an emulated primary "
     "surface. "},
    {DDERR_CANTPAGEUNLOCK,
     "An attempt to page-unlock a surface failed. Page unlock does not work on a display-memory surface or an emulated "
     "primary surface. "},
    {DDERR_NOTPAGELOCKED, "An attempt was made to page-unlock a surface with no outstanding page locks. "},
    {DDERR_MOREDATA, "There is more data available than the specified buffer size can hold. "},
    {DDERR_EXPIRED, "The data has expired and is therefore no longer valid. "},
    {DDERR_TESTFINISHED,
     "New for DirectX 7.0. When returned by the IDirectDraw7::StartModeTest method, this value means that no test could be "
     "initiated because all the resolutions chosen for testing already have refresh rate information in the registry. When "
     "returned by IDirectDraw7::EvaluateMode, the value means that DirectDraw has completed a refresh rate test. "},
    {DDERR_NEWMODE,
     "New for DirectX 7.0. When IDirectDraw7::StartModeTest is called with the DDSMT_ISTESTREQUIRED flag, it may return this "
     "value to denote that some or all of the resolutions can and should be tested. IDirectDraw7::EvaluateMode returns this "
     "value to indicate that the test has switched to a new display mode. "},
    {DDERR_VIDEONOTACTIVE, "The video port is not active. "},
    {DDERR_NOMONITORINFORMATION, "New for DirectX 7.0. Testing cannot proceed because the monitor has no associated EDID data. "},
    {DDERR_NODRIVERSUPPORT,
     "New for DirectX 7.0. Testing cannot proceed because the display adapter driver does not enumerate refresh rates. "},
    {DDERR_DEVICEDOESNTOWNSURFACE, "Surfaces created by one DirectDraw device cannot be used directly by another DirectDraw device. "},
    {D3DXERR_INVALIDPARAMETER, "D3DXERR_INVALIDPARAMETER"},
    {D3DXERR_INITFAILED, "INITFAILED"},
    {D3DXERR_STARTUPNOTCALLED, "D3DX is not started yet."},
};

}  // namespace

// The caller receives its own string and may keep or change it without touching the table. Success
// has a row too, so passing DD_OK yields a sentence instead of the fallback; callers need not
// filter it out first. The code's number is not part of the answer, neither for known nor for
// unknown codes, so a message that should show it has to add it separately.
std::string DDErrorText(uint32_t code)
{
    // The comparison is on all 32 bits, with no masking of the severity or facility parts:
    // 0x80004005 finds the DDERR_GENERIC row, while its low half alone, 0x4005, does not. The scan
    // is linear because the rows are not sorted by value; a binary search would need them sorted
    // first. An unknown code costs a pass over the whole table, which matters only if this is
    // called in a tight loop.
    auto found = std::find_if(std::begin(kTexts), std::end(kTexts), [code](const ResultText& row) { return row.code == code; });
    // The end iterator points past the last row and must not be dereferenced, so this test has to
    // come before the text is read. Success codes other than DD_OK land here as well: S_FALSE,
    // which is 1, has no row and is reported with the same words as an unlisted failure. No row
    // uses this phrase, so it does tell a missing row from a found one.
    if (found == std::end(kTexts))
        return "unknown error code";
    // substr shortens the count to what is there, so a text below the limit comes back whole, and
    // a start of 0 is valid even for an empty view. The text for DDERR_CANTCREATEDC is exactly 249
    // characters with its final blank and just fits. Only DDERR_TESTFINISHED and DDERR_NEWMODE are
    // longer: the first ends in the middle of a word, at "When returned by IDi", and the second at
    // "returns this value to ind". The limit counts bytes, which equals characters while the texts
    // stay plain ASCII.
    return std::string(found->text.substr(0, kMaxTextLength));
}

}  // namespace Brisk
