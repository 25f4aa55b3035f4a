function failures = warnings_in_octave()
  % Warnings for shapes that are almost certainly mistakes, as an Octave user
  % meets them: each has its identifier and says the fix, warning('off', id)
  % silences it, and the result is that of the same values given the
  % intended way. Shapes the functions allow give no warning.
  r = [];
  F = [mod((1:92) * 0.618034, 1); mod((1:92) * 0.414214, 1); mod((1:92) * 0.7071, 1)];
  o = [0.1 0.5 0.9; 0.9 0.5 0.1];
  d = [0 1 1; 1 1 0];
  lo = [0 0];
  hi = [1 1];
  picks = int32([1; 2; 3]);

  % label, call, identifier of the warning (empty: none), what the message
  % must name, the result of the same values given as intended
  cases = {
    "candidates as rows, frontmark", @() frontmark(F'), "frontmark:objectivesTransposed", ...
        "objectives is 92 x 3", []
    "candidates as rows, conepick", @() conepick(F', zeros(92, 3), zeros(92, 1), ones(92, 1), 0.1), ...
        "conepick:objectivesTransposed", "pass objectives'", int32([-1; -1; -1])
    "directions with N rows and M columns", @() conepick(o, [0 1; 1 1; 1 0], lo, hi, 0.2), ...
        "conepick:directionsShape", "read in memory order as 2 x 3", conepick(o, reshape([0 1; 1 1; 1 0], 2, 3), lo, hi, 0.2)
    "more directions than candidates", @() conepick(o, [d [1; 1]], lo, hi, 0.2), ...
        "conepick:directionsExtra", "pad objectives with NaN columns", picks
    "ideal = min(objectives) gives one value per candidate", @() conepick(o, d, min(o), hi, 0.2), ...
        "conepick:idealShape", "min(objectives, [], 2)", conepick(o, d, [0.1 0.5], hi, 0.2)
    "ideal longer than M", @() conepick(o, d, [lo 5], hi, 0.2), "conepick:idealShape", "the first 2 are read", picks
    "a 2 x 2 matrix as nadir", @() conepick(o, d, lo, [1 1; 1 1], 0.2), "conepick:nadirShape", "a matrix", picks
    "maxAngle NaN", @() conepick(o, d, lo, hi, NaN), "conepick:maxAngleRange", "in radians", int32([-1; -1; -1])
    "maxAngle below 0", @() conepick(o, d, lo, hi, -0.2), "conepick:maxAngleRange", "below 0", int32([-1; -1; -1])
    "maxAngle in degrees", @() conepick(o, d, lo, hi, 12), "conepick:maxAngleRange", "d * pi / 180", ...
        conepick(o, d, lo, hi, pi)
    "nadir equal to ideal in one objective", @() conepick(o, d, lo, [1 0], 0.2), "conepick:nadirAtIdeal", ...
        "objective 2", int32([-1; -1; -1])
    "ideal and nadir swapped", @() conepick(o, d, hi, lo, 0.2), "conepick:nadirBelowIdeal", "swapped", []
    "objectives of three dimensions, conepick", @() conepick(reshape(o, 2, 1, 3), d, lo, hi, 0.2), ...
        "conepick:objectivesDimensions", "reshape(objectives, 2, [])", picks
    "directions of three dimensions", @() conepick(o, reshape(d, 2, 1, 3), lo, hi, 0.2), ...
        "conepick:directionsDimensions", "reshape(directions, 2, [])", picks
    "objectives of three dimensions, frontmark", @() frontmark(reshape(F, 3, 46, 2)), ...
        "frontmark:objectivesDimensions", "read as 3 x 92", frontmark(F)
    "objectives of three dimensions, frontrank", @() frontrank(reshape(F, 3, 46, 2)), ...
        "frontrank:objectivesDimensions", "read as 3 x 92", frontrank(F)
    "maxAngle 0 and pi are angles", @() [conepick(o, d, lo, hi, 0), conepick(o, d, lo, hi, pi)], "", "", []
    "directions as a flat vector of M*N values", @() conepick(o, d(:), lo, hi, 0.2), "", "", picks
    "directions as a flat row of M*N values", @() conepick(o, d(:)', lo, hi, 0.2), "", "", picks
    "ideal as a column, nadir as a row", @() conepick(o, d, lo', hi, 0.2), "", "", picks
    "many objectives, few candidates", @() frontmark(rand(15, 2)), "", "", []
    "a population of 92 with 3 objectives", @() frontmark(F), "", "", []
    "a direction per objective when M = N", @() conepick(eye(3), eye(3), [0 0 0], [1 1 1], 0.1), "", "", int32([1; 2; 3])
  };
  for c = cases'
    [label, call, id, names, want] = c{:};
    lastwarn("");
    got = call();
    [message, gotId] = lastwarn();
    if isempty(id)
      r(end+1) = check([label ": no warning"], message, "");
      if !isempty(want)
        r(end+1) = check([label ": result"], got, want);
      end
      continue;
    end
    r(end+1) = check([label ": identifier"], gotId, id);
    function_name = strtok(id, ":");
    r(end+1) = check([label ": the message names the fix"], !isempty(strfind(message, names)), true);
    r(end+1) = check([label ": Octave names the function"], strncmp(message, [function_name ": "], numel(function_name) + 2), true);
    if !isempty(want)
      r(end+1) = check([label ": result as intended"], got, want);
    end
    state = warning("query", id);
    warning("off", id);
    lastwarn("");
    silenced = call();
    r(end+1) = check([label ": warning('off', id) silences it"], lastwarn(), "");
    r(end+1) = check([label ": the same result with the warning off"], silenced, got);
    warning(state.state, id);
  end
  failures = report("warnings in Octave", r);
end
