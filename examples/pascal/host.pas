{ Shows the Kemdial window once and prints the description it returns, in the encoding of the
  caller's locale. Build with `fpc host.pas`; with Kemdial under a prefix the loader does not
  search (anything but /usr), name its library folder twice, to link and to run:
    fpc -Fl/that/libdir -k-rpath=/that/libdir host.pas
  (the folder is `pkg-config --variable=libdir kemdial`). }
program host;

uses
  cwstring; { converts between code pages through the C library }

type
  Cp1251String = type AnsiString(1251);

{ Windows-1251 text, owned by the library and valid until its next call. }
function ShowMyDialog: PAnsiChar; cdecl; external 'Kemdial';

var
  description: Cp1251String;
begin
  description := ShowMyDialog(); { a copy, marked as Windows-1251 }
  WriteLn(description); { converted to the locale's encoding }
end.
