function seconds = peer_timing(call, inputs, span)
  % Median time per call of the expression CALL (a text such as
  % "frontrank(x, count)", called for one output, as the plug-ins require),
  % its variables the fields of the struct INPUTS. The call is written
  % straight into the body of the timed loop, as a user's loop calls it: a
  % function handle in between would add the cost of calling the handle.
  % Five samples (three when a call takes over a second), each running
  % enough calls to last at least SPAN seconds (default 0.02).
  if nargin < 3
    span = 0.02;
  end
  names = fieldnames(inputs);
  for k = 1:numel(names)
    eval(sprintf("%s = inputs.%s;", names{k}, names{k}));
  end
  loop = sprintf("tic; for c = 1:calls, r = %s; end, elapsed = toc;", call);
  calls = 1;
  eval(loop);
  once = elapsed;
  while once * calls < span && calls < 2^24
    calls *= 2;
  end
  samples = 5 - 2 * (once > 1);
  perCall = zeros(samples, 1);
  for s = 1:samples
    eval(loop);
    perCall(s) = elapsed / calls;
  end
  seconds = median(perCall);
end
