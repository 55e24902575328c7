{ Shows the Kemdial window once and prints the description it returns.
  Build with `fpc host.pas`, adding -Fl/that/folder when libKemdial.so is not under /usr. }
program host;

{ Windows-1251 text, owned by the library and valid until its next call. }
function ShowMyDialog: PAnsiChar; cdecl; external 'Kemdial';

var
  description: AnsiString;
begin
  description := ShowMyDialog(); { a copy }
  WriteLn(description);
end.
