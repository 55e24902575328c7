{ Kemdial for Delphi and Free Pascal hosts: add this unit to the project and to the uses
  clause. ShowMyDialog opens the modal entry window and, once it is closed, returns the
  operator's one-line description as NUL-terminated Windows-1251 text, never nil. The text
  belongs to the library and stays valid until the next call: assign it to an AnsiString to
  keep a copy. }
unit Kemdial;

interface

type
  { The function's type, for binding it at run time with GetProcAddress (by the name
    'ShowMyDialog' or by ordinal 1). }
  TShowMyDialog = function: PAnsiChar; cdecl;

const
{$IFDEF MSWINDOWS}
  KemdialLibrary = 'Kemdial.dll';
{$ELSE}
  KemdialLibrary = 'Kemdial'; { libKemdial.so }
{$ENDIF}

function ShowMyDialog: PAnsiChar; cdecl;

implementation

function ShowMyDialog: PAnsiChar; cdecl; external KemdialLibrary name 'ShowMyDialog';

end.
