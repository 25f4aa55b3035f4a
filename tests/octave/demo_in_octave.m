function failures = demo_in_octave(demo, png)
  % The demo as scripts/demo runs it, without a display: both tables are
  % printed and the picture is saved as a PNG.
  r = [];
  if exist(png, "file")
    delete(png);
  end
  text = evalc("run(demo)");
  r(end+1) = check("the two-objective table", !isempty(strfind(text, "Two objectives: 12 candidates")), true);
  r(end+1) = check("a direction without a pick", !isempty(regexp(text, "\n +3 +16\\.4 +-1 ", "once")), true);
  r(end+1) = check("the three-objective table", !isempty(strfind(text, "Three objectives: 15 candidates")), true);
  r(end+1) = check("the picture is saved", exist(png, "file"), 2);
  if exist(png, "file")
    info = imfinfo(png);
    r(end+1) = check("the picture is a PNG", info.Format, "PNG");
    r(end+1) = check("of a readable size", info.Width >= 400 && info.Height >= 400, true);
  end
  failures = report("demo in Octave", r);
end
