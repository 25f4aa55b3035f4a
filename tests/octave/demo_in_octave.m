function failures = demo_in_octave(png)
  % The demos, without a display: conefront_demo prints both tables, saves
  % the picture as a PNG and leaves the caller's variables alone; "demo
  % <name>" runs the examples of each help file, selectsurvivors' among them.
  r = [];
  [folder, name, ext] = fileparts(png);
  frontsPng = fullfile(folder, [name "_fronts" ext]);
  for file = {png, frontsPng}
    if exist(file{1}, "file")
      delete(file{1});
    end
  end
  N = "the caller's N";
  objectives = "the caller's objectives";
  text = evalc("conefront_demo(png)");
  r(end+1) = check("the two-objective table", !isempty(strfind(text, "Two objectives: 12 candidates")), true);
  r(end+1) = check("a direction without a pick", !isempty(regexp(text, "\n +3 +16\\.4 +-1 ", "once")), true);
  r(end+1) = check("the three-objective table", !isempty(strfind(text, "Three objectives: 15 candidates")), true);
  r(end+1) = check("the fronts", !isempty(regexp(text, "Every front: 60 candidates in \\d+ fronts", "once")), true);
  r(end+1) = check("the survival of 30", !isempty(strfind(text, "keeping 30: fronts 1 to")), true);
  r(end+1) = check("the second picture is saved", exist(frontsPng, "file"), 2);
  r(end+1) = check("the caller's variables are left alone", {N, objectives}, ...
                   {"the caller's N", "the caller's objectives"});
  r(end+1) = check("the picture is saved", exist(png, "file"), 2);
  if exist(png, "file")
    info = imfinfo(png);
    r(end+1) = check("the picture is a PNG", info.Format, "PNG");
    r(end+1) = check("of a readable size", info.Width >= 400 && info.Height >= 400, true);
  end
  for name = {"conepick", "frontmark", "frontrank", "selectsurvivors"}
    text = evalc(["demo " name{1}]);
    r(end+1) = check(["demo " name{1} " runs its examples"], ...
                     !isempty(strfind(text, [name{1} " example 1:"])) && isempty(strfind(text, [name{1} " example 1: failed"])), true);
  end
  failures = report("demo in Octave", r);
end
