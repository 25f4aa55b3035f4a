function failures = help_in_octave(names)
  % What a user sees of the help files beside the plug-ins (names: every
  % plug-in of plugins.txt): "help" shows the help text, a call runs the
  % compiled plug-in of the same name.
  r = [];
  syntax = {"conepick", "picks = conepick(objectives, directions, ideal, nadir, maxAngle)"
            "frontmark", "front = frontmark(objectives)"};
  for name = names
    name = name{1};
    text = evalc(["help " name]);
    known = find(strcmp(syntax(:, 1), name));
    if isempty(known)
      line = ["= " name "("];
    else
      line = syntax{known, 2};
    end
    r(end+1) = check([name ": help shows the syntax"], !isempty(strfind(text, line)), true);
    r(end+1) = check([name ": help names the -1 convention"], !isempty(strfind(text, "-1")), true);
    r(end+1) = check([name ": help stops before the developer's note"], ...
                     isempty(strfind(text, "self-tests")), true);
    [folder, ~, ext] = fileparts(which(name));
    r(end+1) = check([name ": a call runs the plug-in"], ext, ".mex");
    r(end+1) = check([name ": the help file lies beside it"], exist(fullfile(folder, [name ".m"]), "file"), 2);
  end
  r(end+1) = check("conepick answers through the plug-in", ...
                   conepick([0.1 0.5 0.9; 0.9 0.5 0.1], [0 1 1; 1 1 0], [0 0], [1 1], 0.2), int32([1; 2; 3]));
  r(end+1) = check("frontmark answers through the plug-in", frontmark([0 1 3 2; 3 1 0 2]), int32([1; 2; 3; -1]));
  failures = report("help in Octave", r);
end
